#ifndef HX_C_FRAME_PICTURES_H
#define HX_C_FRAME_PICTURES_H

#include "player/IPlayerFrameObserver.h"

#include <irrString.h>

//! Writes chosen frames as PNG pictures, read from the back buffer while the frame is complete
//! and not yet shown. A picture counts as written only when all its bytes reached the file.
class CFramePictures : public IPlayerFrameObserver
{
public:
	explicit CFramePictures(const irr::core::stringc& folder) : Folder(folder) {}

	//! The next frame completed is written as frame-NNNNNN.png (frame 0: none is).
	void pictureNextFrame(irr::u32 frame) { Frame = frame; }

	void onFrameComplete(irr::video::IVideoDriver* driver) override;

	//! The picture of a frame, in the folder.
	static irr::core::stringc pictureName(irr::u32 frame);

	irr::u32 getWrittenCount() const { return Written; }
	//! The pictures that could not be written.
	irr::u32 getFailedCount() const { return Failed; }
	//! The first picture that could not be written and why, empty while all were.
	const irr::core::stringc& getFirstFailure() const { return FirstFailure; }

private:
	void failed(const irr::core::stringc& reason);

	irr::core::stringc Folder;
	irr::u32 Frame = 0;
	irr::u32 Written = 0;
	irr::u32 Failed = 0;
	irr::core::stringc FirstFailure;
};

#endif
