// Textures that come with a document carry their smaller levels, made by the program as the
// means of 2 × 2 pixels: the driver is not asked to make them, which costs a software renderer
// more than a whole frame the first time.
#include "format/veskImageLoading.h"
#include "format/veskMipMapLevels.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

using namespace irr;

namespace
{

//! An image whose every byte differs, so that any level made another way shows.
video::IImage* createPatternImage(video::IVideoDriver* driver, u32 width, u32 height)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
	u8* bytes = static_cast<u8*>(image->lock());
	for (u32 i = 0; i < width * height * 4; ++i)
		bytes[i] = u8(i * 37 + i / 7);
	image->unlock();
	return image;
}

//! The levels of the texture bound on unit 0, below the first, as 32-bit pixels.
std::vector<u8> readBoundLevels(u32 width, u32 height)
{
	std::vector<u8> levels;
	GLint level = 0;
	while (width > 1 || height > 1)
	{
		width = width > 1 ? width / 2 : 1;
		height = height > 1 ? height / 2 : 1;
		++level;
		GLint storedWidth = 0;
		glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &storedWidth);
		if (storedWidth != GLint(width))
			break;
		std::vector<u8> pixels(size_t(width) * height * 4);
		glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
		levels.insert(levels.end(), pixels.begin(), pixels.end());
	}
	return levels;
}

class TextureLevels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice();
		ASSERT_NE(Device, nullptr) << "no OpenGL device; run under tests/support/with-display.sh";
		Driver = Device->getVideoDriver();
	}
	void TearDown() override
	{
		if (Device)
			Device->drop();
	}

	//! Adds the image, written as a PNG file, as a document's texture; it stays bound on unit 0.
	video::ITexture* addAsDocumentTexture(video::IImage* image, const char* name)
	{
		const std::vector<u8> png = hxtest::imageFileBytes(Driver, image, "png");
		io::IReadFile* file = hxtest::createReadFileFromBytes(png, name);
		u64 budget = VESK_DOCUMENT_IMAGE_BUDGET;
		video::ITexture* texture = addVeskTexture(Device, name, file, budget);
		file->drop();
		return texture;
	}

	IrrlichtDevice* Device = 0;
	video::IVideoDriver* Driver = 0;
};

} // end anonymous namespace

TEST_F(TextureLevels, DocumentTexturesBringTheMeansOfTheirPixels)
{
	// Sides that are no powers of two too: the driver keeps their size, and making their levels
	// itself would cost the first frame as much as any other texture's.
	const core::dimension2du sizes[] = { { 8, 4 }, { 2, 16 }, { 1, 8 }, { 6, 10 }, { 24, 24 }, { 3, 5 } };
	for (const core::dimension2du& size : sizes)
	{
		video::IImage* image = createPatternImage(Driver, size.Width, size.Height);
		std::vector<u8> expected;
		ASSERT_TRUE(makeVeskMipMapLevels(image, expected));
		ASSERT_NE(addAsDocumentTexture(image, "pattern.png"), nullptr);
		image->drop();
		EXPECT_TRUE(readBoundLevels(size.Width, size.Height) == expected) << size.Width << " x " << size.Height;
		Driver->removeAllTextures();
	}
}

TEST_F(TextureLevels, ADriverToldToMakeNoLevelsGetsNone)
{
	Driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	video::IImage* single = createPatternImage(Driver, 8, 8);
	ASSERT_NE(addAsDocumentTexture(single, "single.png"), nullptr);
	single->drop();
	EXPECT_TRUE(readBoundLevels(8, 8).empty());
}
