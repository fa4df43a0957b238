/*
 * Captures one armed frame at a time as a PNG in the folder. pictureNextFrame arms a frame number,
 * and the next onFrameComplete reads the back buffer, flips it into an R8G8B8 image, encodes it in
 * memory and writes the file whole. Each attempt counts as written or failed, and only the first
 * failure's reason is kept.
 */
#include "runner/CFramePictures.h"

#include "format/CMemoryWriteFile.h"
#include "platform/wholeFile.h"

#include <IImage.h>
#include <GL/gl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;

core::stringc CFramePictures::pictureName(u32 frame)
{
	char name[32];
	// Frame 42 gives "frame-000042.png"; the zero padding keeps the names in frame order.
	std::snprintf(name, sizeof(name), "frame-%06u.png", frame);
	return name;
}

void CFramePictures::onFrameComplete(video::IVideoDriver* driver)
{
	if (!Frame)
		return;
	const u32 frame = Frame;
	// Disarmed before anything can fail, so a failed picture is not retried on the next frame.
	Frame = 0;
	const core::stringc name = pictureName(frame);
	const core::stringc path = Folder + "/" + name;
	const core::dimension2du size = driver->getScreenSize();
	if (size.Width == 0 || size.Height == 0)
	{
		failed(path + ": the screen has no pixels");
		return;
	}
	const u32 rowBytes = size.Width * 3;
	std::vector<u8> rows(size_t(rowBytes) * size.Height);
	// Three bytes per pixel make rows of odd lengths (width 1001 gives 3003 bytes), which the
	// default alignment of 4 would pad. Alignment 1 keeps rows exactly rowBytes apart.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadBuffer(GL_BACK);
	glReadPixels(0, 0, GLsizei(size.Width), GLsizei(size.Height), GL_RGB, GL_UNSIGNED_BYTE, rows.data());
	video::IImage* picture = driver->createImage(video::ECF_R8G8B8, size);
	if (!picture)
	{
		failed(path + ": no image could be made");
		return;
	}
	// The buffer's rows run bottom up, a picture's top down.
	u8* pixels = static_cast<u8*>(picture->lock());
	for (u32 y = 0; y < size.Height; ++y)
		std::memcpy(pixels + size_t(y) * picture->getPitch(), rows.data() + size_t(size.Height - 1 - y) * rowBytes, rowBytes);
	picture->unlock();
	// The engine's own file writing leaves a failure to flush or close unseen, so the
	// picture is made in memory and written here.
	CMemoryWriteFile* encoded = new CMemoryWriteFile(name);
	const bool made = driver->writeImageToFile(picture, encoded);
	picture->drop();
	if (!made)
		failed(path + ": the picture could not be encoded");
	else if (!hx::platform::writeWholeFile(path.c_str(), encoded->getData().data(), encoded->getData().size()))
		failed(path + ": " + std::strerror(errno));
	else
		++Written;
	encoded->drop();
}

void CFramePictures::failed(const core::stringc& reason)
{
	// Later failures only raise the count.
	if (!Failed)
		FirstFailure = reason;
	++Failed;
}
