#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_MOD_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_MOD_H

#include "sound/IAudioStream.h"
#include "sound/IFileReader.h"

namespace ondix
{

//! A tracker module (MOD, XM, S3M, IT) rendered as 16-bit stereo at 44,100 Hz. It ends where
//! the module would loop; looping is the sound's business.
class COndixAudioStreamMOD : public IAudioStream
{
public:
	explicit COndixAudioStreamMOD(IFileReader* reader);
	~COndixAudioStreamMOD() override;

	bool isValid() const { return Module != 0; }

	SAudioFormat getFormat() const override { return Format; }
	//! Only the start: a module restarts, it does not seek.
	bool setPosition(irr::s32 frame) override;
	bool isSeekingSupported() const override { return false; }
	irr::s32 readFrames(void* buffer, irr::s32 frameCount) override;

	static const irr::s32 SAMPLE_RATE = 44100;

private:
	struct SModule;

	void startRenderer();

	IFileReader* Reader;
	SModule* Module;
	SAudioFormat Format;
};

} // end namespace ondix

#endif
