#include "runner/CFramePictures.h"

#include <IImage.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;

core::stringc CFramePictures::pictureName(u32 frame)
{
	char name[32];
	std::snprintf(name, sizeof(name), "frame-%06u.png", frame);
	return name;
}

void CFramePictures::onFrameComplete(video::IVideoDriver* driver)
{
	if (!Frame)
		return;
	const u32 frame = Frame;
	Frame = 0;
	const core::dimension2du size = driver->getScreenSize();
	if (size.Width == 0 || size.Height == 0)
	{
		++Failed;
		return;
	}
	const u32 rowBytes = size.Width * 3;
	std::vector<u8> rows(size_t(rowBytes) * size.Height);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadBuffer(GL_BACK);
	glReadPixels(0, 0, GLsizei(size.Width), GLsizei(size.Height), GL_RGB, GL_UNSIGNED_BYTE, rows.data());
	video::IImage* picture = driver->createImage(video::ECF_R8G8B8, size);
	if (!picture)
	{
		++Failed;
		return;
	}
	// The buffer's rows run bottom up, a picture's top down.
	u8* pixels = static_cast<u8*>(picture->lock());
	for (u32 y = 0; y < size.Height; ++y)
		std::memcpy(pixels + size_t(y) * picture->getPitch(), rows.data() + size_t(size.Height - 1 - y) * rowBytes, rowBytes);
	picture->unlock();
	const core::stringc path = Folder + "/" + pictureName(frame);
	if (driver->writeImageToFile(picture, path.c_str()))
		++Written;
	else
		++Failed;
	picture->drop();
}
