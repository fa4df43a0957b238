/*
 * Reads the current frame's back buffer into a new A8R8G8B8 image, flipping it upright and making
 * it fully opaque. Drivers other than OpenGL fall back to the engine's own screenshot. The GL read
 * buffer and pack alignment are saved before the read and restored after it, so later reads
 * elsewhere see the state they set.
 */
#include "render/veskScreenShot.h"

#include <GL/gl.h>

#include <vector>

using namespace irr;

video::IImage* createVeskScreenShot(video::IVideoDriver* driver)
{
	if (driver->getDriverType() != video::EDT_OPENGL)
		return driver->createScreenShot();
	const core::dimension2du size = driver->getScreenSize();
	if (size.Width == 0 || size.Height == 0)
		return 0;
	const u32 rowBytes = size.Width * 4;
	std::vector<u8> rows(size_t(rowBytes) * size.Height);
	GLint previousBuffer = 0;
	GLint previousAlignment = 0;
	glGetIntegerv(GL_READ_BUFFER, &previousBuffer);
	glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
	glReadBuffer(GL_BACK);
	// With alignment 1, rows lie exactly rowBytes apart in the vector, which is what the row
	// offsets below assume.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, GLsizei(size.Width), GLsizei(size.Height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
	glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
	glReadBuffer(GLenum(previousBuffer));
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
	if (!image)
		return 0;
	// GL's rows run bottom to top; the picture is opaque whatever the buffer's alpha holds.
	u8* pixels = static_cast<u8*>(image->lock());
	for (u32 y = 0; y < size.Height; ++y)
	{
		// The picture's top row is GL's last: with Height 600, y = 0 reads source row 599.
		const u8* source = rows.data() + size_t(size.Height - 1 - y) * rowBytes;
		u8* target = pixels + size_t(y) * image->getPitch();
		for (u32 x = 0; x < size.Width; ++x)
		{
			// The bytes are copied in the BGRA order GL wrote them; only alpha is overwritten.
			target[4 * x] = source[4 * x];
			target[4 * x + 1] = source[4 * x + 1];
			target[4 * x + 2] = source[4 * x + 2];
			target[4 * x + 3] = 255;
		}
	}
	image->unlock();
	return image;
}
