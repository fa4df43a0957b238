// The program's own image decoders: real files of every kind decode to their pixels, and
// crafted, damaged or oversized ones are refused with a reason, never decoded past their ends.
#include "format/veskImageDecoders.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace irr;

namespace
{

const SVeskImageLimits LIMITS = { 8192, u64(256) << 20 };

struct SDecoded
{
	bool ok;
	core::stringc error;
	SVeskDecodedImage image;

	SDecoded() : ok(false), image{ 0, 0, 0 } {}
	~SDecoded() { delete[] image.Pixels; }

	//! The pixel as A8R8G8B8.
	u32 at(u32 x, u32 y) const
	{
		const u8* p = image.Pixels + 4 * (size_t(y) * image.Width + x);
		return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
	}
};

void decode(const std::vector<u8>& bytes, SDecoded& out, const SVeskImageLimits& limits = LIMITS)
{
	out.ok = decodeVeskImage(bytes.data(), u32(bytes.size()), limits, out.image, out.error);
}

//! Colour channels within tolerance of each other (JPEG is lossy).
bool near(u32 a, u32 b, int tolerance)
{
	for (int shift = 0; shift < 32; shift += 8)
		if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
			return false;
	return true;
}

const u32 QUADRANTS[4] = { 0xFFFF0000, 0xFF00FF00, 0x800000FF, 0xFFFFFFFF };

//! 16 × 16 pixels in four quadrants of the colours above: top left, top right, bottom left,
//! bottom right.
video::IImage* quadrantImage(video::IVideoDriver* driver, u32 width = 16, u32 height = 16)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
	for (u32 y = 0; y < height; ++y)
		for (u32 x = 0; x < width; ++x)
			image->setPixel(x, y, video::SColor(QUADRANTS[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]));
	return image;
}

std::vector<u8> littleEndian(std::initializer_list<std::pair<u32, int>> fields)
{
	std::vector<u8> bytes;
	for (const auto& field : fields)
		for (int i = 0; i < field.second; ++i)
			bytes.push_back(u8(u64(field.first) >> (8 * i)));
	return bytes;
}

std::vector<u8> bmpHeader(s32 width, s32 height, u32 bits, u32 compression)
{
	return littleEndian({ { 'B' | ('M' << 8), 2 }, { 0, 4 }, { 0, 4 }, { 54, 4 }, { 40, 4 }, { u32(width), 4 },
		{ u32(height), 4 }, { 1, 2 }, { bits, 2 }, { compression, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 } });
}

std::vector<u8> tgaHeader(u8 type, u16 width, u16 height, u8 bits, u8 descriptor)
{
	return littleEndian({ { 0, 1 }, { 0, 1 }, { type, 1 }, { 0, 5 }, { 0, 4 }, { width, 2 }, { height, 2 }, { bits, 1 },
		{ descriptor, 1 } });
}

//! The bytes with the frame header's width (the first SOF marker) replaced.
std::vector<u8> withJpegWidth(std::vector<u8> jpeg, u16 width)
{
	for (size_t i = 2; i + 8 < jpeg.size(); ++i)
		if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2))
		{
			jpeg[i + 7] = u8(width >> 8);
			jpeg[i + 8] = u8(width);
			return jpeg;
		}
	ADD_FAILURE() << "no frame header";
	return jpeg;
}

std::vector<u8> firstHalf(const std::vector<u8>& bytes)
{
	return std::vector<u8>(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

class ImageDecoders : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Driver = Device->getVideoDriver();
	}
	void TearDown() override
	{
		if (Device)
			Device->drop();
	}
	IrrlichtDevice* Device = 0;
	video::IVideoDriver* Driver = 0;
};

} // end anonymous namespace

TEST_F(ImageDecoders, EveryFormatDecodesToItsPixelsTopRowFirst)
{
	video::IImage* image = quadrantImage(Driver);
	struct Case { const char* extension; int tolerance; bool keepsAlpha; };
	const Case cases[] = { { "png", 0, true }, { "tga", 0, true }, { "bmp", 0, false }, { "jpg", 24, false } };
	for (const Case& c : cases)
	{
		SDecoded decoded;
		decode(hxtest::imageFileBytes(Driver, image, c.extension), decoded);
		ASSERT_TRUE(decoded.ok) << c.extension << ": " << decoded.error.c_str();
		ASSERT_EQ(decoded.image.Width, 16u);
		ASSERT_EQ(decoded.image.Height, 16u);
		for (u32 q = 0; q < 4; ++q)
		{
			const u32 expected = c.keepsAlpha ? QUADRANTS[q] : (QUADRANTS[q] | 0xFF000000);
			const u32 found = decoded.at(q % 2 ? 12 : 3, q / 2 ? 12 : 3);
			EXPECT_TRUE(near(found, expected, c.tolerance)) << c.extension << " quadrant " << q << std::hex << ": " << found;
		}
	}
	image->drop();
}

TEST_F(ImageDecoders, SizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
	struct Case { const char* extension; u32 width; u32 height; u64 maxBytes; const char* reason; };
	const Case cases[] = {
		{ "png", 8193, 1, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "jpg", 1, 8193, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "bmp", 8193, 1, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "tga", 1, 8193, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "png", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "jpg", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "bmp", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "tga", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "png", 64, 64, 64 * 64 * 4, 0 },
		{ "tga", 8192, 1, LIMITS.MaxBytes, 0 },
	};
	for (const Case& c : cases)
	{
		video::IImage* image = quadrantImage(Driver, c.width, c.height);
		SDecoded decoded;
		decode(hxtest::imageFileBytes(Driver, image, c.extension), decoded, { LIMITS.MaxSide, c.maxBytes });
		image->drop();
		EXPECT_EQ(decoded.ok, c.reason == 0) << c.extension << " " << c.width << "x" << c.height;
		if (c.reason)
			EXPECT_NE(strstr(decoded.error.c_str(), c.reason), nullptr) << c.extension << ": " << decoded.error.c_str();
	}
}

TEST_F(ImageDecoders, CraftedAndDamagedFilesAreRefusedWithAReason)
{
	video::IImage* image = quadrantImage(Driver);
	const std::vector<u8> png = hxtest::imageFileBytes(Driver, image, "png");
	const std::vector<u8> jpeg = hxtest::imageFileBytes(Driver, image, "jpg");
	const std::vector<u8> bmp = hxtest::imageFileBytes(Driver, image, "bmp");
	const std::vector<u8> tga = hxtest::imageFileBytes(Driver, image, "tga");
	image->drop();
	ASSERT_LT(jpeg.size(), 1000u) << "a JPEG of a few hundred bytes";

	std::vector<u8> bmp58 = bmpHeader(4096, 4096, 24, 0);
	bmp58.resize(58, 0x55);
	std::vector<u8> bmpRunLength = bmpHeader(4, 4, 8, 1);
	bmpRunLength.resize(54 + 1024 + 64, 0);
	std::vector<u8> bmpPaletteOutside = bmpHeader(4, 4, 8, 0);
	bmpPaletteOutside.resize(54 + 100, 0);
	std::vector<u8> tgaEndsEarly = tgaHeader(10, 64, 64, 32, 0x28);
	for (u8 b : { 0xFF, 1, 2, 3, 4 })
		tgaEndsEarly.push_back(b);
	std::vector<u8> tgaColorMapOutside = tgaHeader(9, 4, 4, 8, 0x20);
	tgaColorMapOutside[1] = 1;
	tgaColorMapOutside[5] = 0xFF; // 255 map entries
	tgaColorMapOutside[7] = 24;

	struct Case { const char* what; std::vector<u8> bytes; const char* reason; };
	const Case cases[] = {
		{ "JPEG with a frame width patched to 4000", withJpegWidth(jpeg, 4000), "the JPEG decoder refused it" },
		{ "JPEG with a frame width patched to 20000", withJpegWidth(jpeg, 20000), "exceeds 8192 pixels on a side" },
		{ "truncated JPEG", firstHalf(jpeg), "the JPEG decoder refused it" },
		{ "truncated PNG", firstHalf(png), "the PNG decoder refused it" },
		{ "PNG with a damaged header", [&] { std::vector<u8> b(png); b[18] ^= 0x40; return b; }(), "the PNG decoder refused it" },
		{ "58-byte BMP declaring 4096x4096", bmp58, "pixel data lies past the end" },
		{ "truncated BMP", firstHalf(bmp), "pixel data lies past the end" },
		{ "run-length BMP", bmpRunLength, "are not decoded here" },
		{ "BMP palette past the end", bmpPaletteOutside, "palette lies past the end" },
		{ "run-length TGA whose data ends early", tgaEndsEarly, "pixel data ends early" },
		{ "truncated TGA", firstHalf(tga), "pixel data ends early" },
		{ "TGA colour map past the end", tgaColorMapOutside, "colour map lies past the end" },
		{ "bytes of no image", std::vector<u8>(64, 0x41), "no PNG, JPEG, BMP or TGA image" },
		{ "nothing", std::vector<u8>(), "no PNG, JPEG, BMP or TGA image" },
	};
	for (const Case& c : cases)
	{
		SDecoded decoded;
		decode(c.bytes, decoded);
		EXPECT_FALSE(decoded.ok) << c.what;
		EXPECT_EQ(decoded.image.Pixels, nullptr) << c.what;
		EXPECT_NE(strstr(decoded.error.c_str(), c.reason), nullptr) << c.what << ": " << decoded.error.c_str();
	}
}

TEST_F(ImageDecoders, RunLengthPacketsStopAtTheLastPixel)
{
	// A 3 × 2 true-colour image stored bottom row first: a raw packet of two pixels, then a
	// repeat packet of 128 that must fill only the four pixels left.
	std::vector<u8> tga = tgaHeader(10, 3, 2, 24, 0);
	for (u8 b : { 0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xFF, 0xAA, 0xBB, 0xCC })
		tga.push_back(b);
	SDecoded decoded;
	decode(tga, decoded);
	ASSERT_TRUE(decoded.ok) << decoded.error.c_str();
	const u32 expected[2][3] = { { 0xFFCCBBAA, 0xFFCCBBAA, 0xFFCCBBAA }, { 0xFF302010, 0xFF605040, 0xFFCCBBAA } };
	for (u32 y = 0; y < 2; ++y)
		for (u32 x = 0; x < 3; ++x)
			EXPECT_EQ(decoded.at(x, y), expected[y][x]) << x << "," << y;

	// Colour-mapped, stored top row first and right to left; indices outside the map are black.
	std::vector<u8> mapped = tgaHeader(9, 2, 1, 8, 0x30);
	mapped[1] = 1;
	mapped[3] = 5; // the map starts at index 5
	mapped[5] = 1; // and holds one entry
	mapped[7] = 24;
	for (u8 b : { 0x11, 0x22, 0x33, 0x01, 5, 9 })
		mapped.push_back(b);
	SDecoded fromMap;
	decode(mapped, fromMap);
	ASSERT_TRUE(fromMap.ok) << fromMap.error.c_str();
	EXPECT_EQ(fromMap.at(0, 0), 0xFF000000u);
	EXPECT_EQ(fromMap.at(1, 0), 0xFF332211u);
}
