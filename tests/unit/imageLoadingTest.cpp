// Images that come with a document, and the loading image, reach the engine only as pixels
// the program decoded itself: hostile files are refused with a log line, and a document's
// images share one budget of decoded bytes.
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "format/veskImageLoading.h"
#include "format/veskMaterialRecord.h"
#include "format/veskMipMapLevels.h"
#include "player/CLoadingScreen.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace irr;

namespace
{

std::vector<u8> encoded(video::IVideoDriver* driver, u32 width, u32 height, const char* extension)
{
	video::IImage* image = driver->createImage(video::ECF_R8G8B8, core::dimension2du(width, height));
	image->fill(video::SColor(255, 40, 80, 120));
	const std::vector<u8> bytes = hxtest::imageFileBytes(driver, image, extension);
	image->drop();
	return bytes;
}

//! Files that overflow or overrun the engine's own decoders. The program's decoders refuse
//! them, except the run-length TGA, whose packets they cut at the last pixel.
struct SHostileImage
{
	const char* name;
	std::vector<u8> bytes;
	bool refused;
};

std::vector<SHostileImage> hostileImages(video::IVideoDriver* driver)
{
	// A frame 30,000 pixels wide: three bytes a pixel overflow a 16-bit row length.
	std::vector<u8> jpeg = encoded(driver, 16, 16, "jpg");
	for (size_t i = 2; i + 8 < jpeg.size(); ++i)
		if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
		{
			jpeg[i + 7] = u8(30000 >> 8);
			jpeg[i + 8] = u8(30000 & 0xFF);
			break;
		}
	// A 58-byte BMP: a header of 4096 × 4096 at 24 bits, then four bytes of pixels.
	std::vector<u8> bmp = { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 1, 0, 24, 0 };
	bmp.resize(54, 0);
	bmp.resize(58, 0x55);
	// A run-length TGA of 2 × 2 whose packets claim 128 pixels each, with the footer that
	// lets the engine recognise it without a file name extension.
	std::vector<u8> tga = { 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8 };
	for (int packet = 0; packet < 64; ++packet)
		for (u8 b : { 0xFF, 1, 2, 3, 4 })
			tga.push_back(b);
	tga.resize(tga.size() + 8, 0);
	for (char c : std::string("TRUEVISION-XFILE."))
		tga.push_back(u8(c));
	tga.push_back(0);
	const std::vector<u8> png = encoded(driver, 64, 64, "png");
	// A PSD header of 8000 × 8000 in RGB with empty sections and three bytes of pixels.
	std::vector<u8> psd = { '8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0x1F, 0x40, 0, 0, 0x1F, 0x40, 0, 8, 0, 3 };
	psd.resize(psd.size() + 14, 0);
	psd.insert(psd.end(), { 1, 2, 3 });
	return { { "#patched-width.jpg", jpeg, true }, { "#4096.bmp", bmp, true }, { "#overrun.tga", tga, false },
		{ "#truncated.png", std::vector<u8>(png.begin(), png.begin() + png.size() / 2), true },
		{ "#8000.psd", psd, true } };
}

void embeddedTexture(CVeskSerializer* w, const char* name, const std::vector<u8>& bytes)
{
	w->beginChunk(13);
	w->writeUInt(1);
	w->writeString(name);
	w->writeUInt(u32(bytes.size()));
	w->writeBytes(bytes.data(), u32(bytes.size()));
	w->endChunk();
}

std::vector<u8> documentWithTextures(const std::function<void(CVeskSerializer*)>& entries)
{
	return hxtest::documentBytes("0650", [&](CVeskSerializer* w) {
		w->beginChunk(1);
		w->endChunk();
		w->beginChunk(12);
		entries(w);
		w->endChunk();
	});
}

class ImageLoading : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->getLogger()->setLogLevel(ELL_WARNING);
		Device->setEventReceiver(&Log);
		Driver = Device->getVideoDriver();
	}
	void TearDown() override
	{
		if (Device)
		{
			Device->setEventReceiver(0);
			Device->drop();
		}
	}
	s32 load(const std::vector<u8>& bytes)
	{
		CVeskDocument* document = new CVeskDocument(Device);
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		const s32 result = document->load(file, 0);
		file->drop();
		document->drop();
		return result;
	}
	IrrlichtDevice* Device = 0;
	video::IVideoDriver* Driver = 0;
	hxtest::CLogLines Log;
};

} // end anonymous namespace

TEST_F(ImageLoading, HostileEmbeddedImagesAreRefusedWithALogLine)
{
	const std::vector<SHostileImage> hostile = hostileImages(Driver);
	const char* const validFormats[] = { "png", "pcx", "ppm" };
	ASSERT_EQ(load(documentWithTextures([&](CVeskSerializer* w) {
		for (const SHostileImage& image : hostile)
			embeddedTexture(w, image.name, image.bytes);
		for (const char* format : validFormats)
			embeddedTexture(w, (std::string("#valid.") + format).c_str(), encoded(Driver, 8, 4, format));
	})), 0);
	for (const SHostileImage& image : hostile)
	{
		EXPECT_EQ(Driver->findTexture(image.name) == 0, image.refused) << image.name;
		EXPECT_EQ(Log.contains(std::string("Image refused: ") + image.name + ": "), image.refused) << image.name;
	}
	for (const char* format : validFormats)
		EXPECT_NE(Driver->findTexture((std::string("#valid.") + format).c_str()), nullptr) << format;
	EXPECT_FALSE(Log.contains("Image refused: #valid."));
}

TEST_F(ImageLoading, AHostileLoadingImageLeavesOnlyTheText)
{
	for (const SHostileImage& image : hostileImages(Driver))
	{
		Driver->removeAllTextures();
		Log.Lines.clear();
		io::IReadFile* file = hxtest::createReadFileFromBytes(image.bytes, "logo");
		video::ITexture* texture = CLoadingScreen::loadImage(Device, file);
		file->drop();
		EXPECT_EQ(texture == 0, image.refused) << image.name;
		EXPECT_EQ(Driver->findTexture("#helixpane"), texture) << image.name;
		EXPECT_EQ(Log.contains("Image refused: logo: "), image.refused) << image.name;
	}
}

TEST_F(ImageLoading, ADocumentsImagesShareOneBudget)
{
	// Four images of 4096 × 4096 take the whole budget; the fifth is refused before it is decoded.
	ASSERT_EQ(VESK_DOCUMENT_IMAGE_BUDGET, 4u * 4096 * 4096 * 4);
	const std::vector<u8> large = encoded(Driver, 4096, 4096, "png");
	const std::vector<u8> small = encoded(Driver, 1, 1, "png");
	ASSERT_EQ(load(documentWithTextures([&](CVeskSerializer* w) {
		for (const char* name : { "#1.png", "#2.png", "#3.png", "#4.png", "#5.png" })
			embeddedTexture(w, name, large);
		embeddedTexture(w, "#pixel.png", small);
	})), 0);
	for (const char* name : { "#1.png", "#2.png", "#3.png", "#4.png" })
		EXPECT_NE(Driver->findTexture(name), nullptr) << name;
	EXPECT_EQ(Driver->findTexture("#5.png"), nullptr);
	EXPECT_EQ(Driver->findTexture("#pixel.png"), nullptr) << "not even a pixel is left";
	EXPECT_TRUE(Log.contains("Image refused: #5.png: its 64 MiB of pixels exceed the 0 bytes left for images"));

	Driver->removeAllTextures();
	ASSERT_EQ(load(documentWithTextures([&](CVeskSerializer* w) { embeddedTexture(w, "#5.png", large); })), 0);
	EXPECT_NE(Driver->findTexture("#5.png"), nullptr) << "the next document has a budget of its own";
}

TEST_F(ImageLoading, TextureFilesNamedByTheDocumentDrawOnTheSameBudget)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file("wall.bmp");
	ASSERT_TRUE(hxtest::writeWholeFile(path, encoded(Driver, 16, 16, "bmp")));
	const std::vector<u8> record = hxtest::writtenBytes([&](CVeskSerializer* w) { w->writeString(path.c_str()); });
	for (u64 budget : { u64(16 * 16 * 4), u64(16 * 16 * 4 - 1) })
	{
		Driver->removeAllTextures();
		io::IReadFile* file = hxtest::createReadFileFromBytes(record);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		reader->imageBytesLeft() = budget;
		video::ITexture* texture = reader->readTexture();
		EXPECT_EQ(texture != 0, budget == 16 * 16 * 4) << budget;
		EXPECT_EQ(reader->imageBytesLeft(), texture ? 0 : budget);
		reader->drop();
	}
	EXPECT_TRUE(Log.contains("Image refused: " + path + ": its 1024 bytes of pixels exceed the 1023 bytes left for images"));
}

TEST(MipMapLevels, EachPixelIsTheRoundedMeanOfTheFourAboveIt)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	video::IVideoDriver* driver = device->getVideoDriver();
	struct SCase
	{
		u32 width;
		u32 height;
		std::vector<u8> pixels;
		std::vector<u8> levels;
	};
	const std::vector<SCase> cases = {
		// The mean of 1, 2, 3 and 5 rounds 2.75 up to 3; each channel on its own.
		{ 2, 2, { 1, 0, 255, 10, 2, 0, 255, 20, 3, 1, 254, 30, 5, 1, 254, 41 }, { 3, 1, 255, 25 } },
		// A side down to one pixel: pairs along the other side.
		{ 1, 4, { 0, 0, 0, 0, 4, 8, 12, 16, 100, 100, 100, 100, 101, 102, 103, 104 },
			{ 2, 4, 6, 8, 101, 101, 102, 102, 52, 53, 54, 55 } },
		// An odd side halves rounded down, as the driver sizes its levels: the last column is left out.
		{ 3, 2, { 4, 4, 4, 4, 8, 8, 8, 8, 200, 200, 200, 200, 12, 12, 12, 12, 16, 16, 16, 16, 200, 200, 200, 200 },
			{ 10, 10, 10, 10 } },
		{ 1, 1, { 1, 2, 3, 4 }, {} },
	};
	for (const SCase& c : cases)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(c.width, c.height));
		memcpy(image->lock(), c.pixels.data(), c.pixels.size());
		image->unlock();
		std::vector<u8> levels(3, 9);
		EXPECT_EQ(makeVeskMipMapLevels(image, levels), !c.levels.empty()) << c.width << " x " << c.height;
		EXPECT_TRUE(levels == c.levels) << c.width << " x " << c.height;
		image->drop();
	}
	video::IImage* threeBytes = driver->createImage(video::ECF_R8G8B8, core::dimension2du(2, 2));
	std::vector<u8> levels;
	EXPECT_FALSE(makeVeskMipMapLevels(threeBytes, levels));
	threeBytes->drop();
	device->drop();
}
