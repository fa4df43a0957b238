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

// The first field is the largest side in pixels, 8192 as the refusal texts below quote; the second
// is the most decoded bytes allowed, 256 << 20 = 268,435,456, or 256 MiB.
const SVeskImageLimits LIMITS = { 8192, u64(256) << 20 };

// Holds the outcome of one decode call and owns its pixel buffer, freeing it with delete[] when it
// goes out of scope, so each case declares a fresh one inside its loop body.
struct SDecoded
{
	bool ok;
	core::stringc error;
	SVeskDecodedImage image;

	// All three members of image start at zero, so a case that never got pixels deletes a null
	// pointer in the destructor, which does nothing.
	SDecoded() : ok(false), image{ 0, 0, 0 } {}
	~SDecoded() { delete[] image.Pixels; }

	//! The pixel as A8R8G8B8.
	u32 at(u32 x, u32 y) const
	{
		// Pixels are four bytes each in rows of Width with no padding; the size_t cast widens the
		// product before it is formed, so a tall image cannot wrap a u32. For x = 3, y = 12 and
		// Width 16 the offset is 4 × (192 + 3) = 780.
		const u8* p = image.Pixels + 4 * (size_t(y) * image.Width + x);
		// The lowest byte comes first, so the bytes AA BB CC FF read as 0xFFCCBBAA: blue, green,
		// red, then alpha.
		return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
	}
};

// The size is passed as u32, and an empty vector passes its data() with a size of 0, which the
// "nothing" case relies on.
void decode(const std::vector<u8>& bytes, SDecoded& out, const SVeskImageLimits& limits = LIMITS)
{
	out.ok = decodeVeskImage(bytes.data(), u32(bytes.size()), limits, out.image, out.error);
}

//! Colour channels within tolerance of each other (JPEG is lossy).
bool near(u32 a, u32 b, int tolerance)
{
	// Each of the four bytes is compared on its own. For 0xFFFF0000 against 0xFFF00806 the
	// differences are 0, 15, 8 and 6, all within JPEG's tolerance of 24.
	for (int shift = 0; shift < 32; shift += 8)
		if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
			return false;
	return true;
}

// The third colour has alpha 0x80, so a format that keeps alpha can be told from one that drops
// it; the first test ORs in 0xFF000000 for the latter.
const u32 QUADRANTS[4] = { 0xFFFF0000, 0xFF00FF00, 0x800000FF, 0xFFFFFFFF };

//! 16 × 16 pixels in four quadrants of the colours above: top left, top right, bottom left,
//! bottom right.
video::IImage* quadrantImage(video::IVideoDriver* driver, u32 width = 16, u32 height = 16)
{
	// The quadrant index is 2 for the lower half plus 1 for the right half, the halves split at
	// height / 2 and width / 2 rounded down. With 16 × 16, pixel (12, 3) gets index 1, green.
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
	for (u32 y = 0; y < height; ++y)
		for (u32 x = 0; x < width; ++x)
			image->setPixel(x, y, video::SColor(QUADRANTS[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]));
	return image;
}

// Each pair is a value and its byte count, written lowest byte first; shifting a u64 lets a
// five-byte field shift by 32, which gives 0 where a u32 shift would be undefined. {54, 4} writes
// 36 00 00 00.
std::vector<u8> littleEndian(std::initializer_list<std::pair<u32, int>> fields)
{
	std::vector<u8> bytes;
	for (const auto& field : fields)
		for (int i = 0; i < field.second; ++i)
			bytes.push_back(u8(u64(field.first) >> (8 * i)));
	return bytes;
}

// Writes the 14-byte file header (the two-byte 'BM' tag, a file size of 0, reserved 0, pixel data
// at 54), then the 40-byte info header, 54 bytes in all with no palette or pixels; callers append
// or resize those themselves.
std::vector<u8> bmpHeader(s32 width, s32 height, u32 bits, u32 compression)
{
	return littleEndian({ { 'B' | ('M' << 8), 2 }, { 0, 4 }, { 0, 4 }, { 54, 4 }, { 40, 4 }, { u32(width), 4 },
		{ u32(height), 4 }, { 1, 2 }, { bits, 2 }, { compression, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 } });
}

// Writes the 18-byte TGA header: ID length, colour map type, image type, five bytes of colour map
// fields, four of origin, then width, height, bits a pixel and the descriptor. Tests patch byte 1
// for the map type, byte 3 for the first map index, byte 5 for the map length and byte 7 for the
// entry size.
std::vector<u8> tgaHeader(u8 type, u16 width, u16 height, u8 bits, u8 descriptor)
{
	return littleEndian({ { 0, 1 }, { 0, 1 }, { type, 1 }, { 0, 5 }, { 0, 4 }, { width, 2 }, { height, 2 }, { bits, 1 },
		{ descriptor, 1 } });
}

//! The bytes with the frame header's width (the first SOF marker) replaced.
std::vector<u8> withJpegWidth(std::vector<u8> jpeg, u16 width)
{
	// Looks for a baseline (C0) or progressive (C2) frame marker. After FF Cx come the two-byte
	// length, the precision byte and the two-byte height, so the big-endian width sits at i + 7
	// and i + 8, both inside the vector by the loop's bound. 4000 writes 0F A0.
	for (size_t i = 2; i + 8 < jpeg.size(); ++i)
		if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2))
		{
			jpeg[i + 7] = u8(width >> 8);
			jpeg[i + 8] = u8(width);
			return jpeg;
		}
	// A non-fatal failure; the unchanged bytes are returned so the case still runs.
	ADD_FAILURE() << "no frame header";
	return jpeg;
}

std::vector<u8> firstHalf(const std::vector<u8>& bytes)
{
	// Half rounded down, so an odd length loses its middle byte too.
	return std::vector<u8>(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

//! The bytes of text followed by more.
std::vector<u8> textThen(const std::string& text, std::initializer_list<u8> more = {})
{
	std::vector<u8> bytes(text.begin(), text.end());
	bytes.insert(bytes.end(), more);
	return bytes;
}

//! A PCX header of width × height, run-length coded; its 16-colour palette holds colours.
std::vector<u8> pcxHeader(u16 width, u16 height, u8 bits, u8 planes, u16 lineBytes,
	std::initializer_list<u32> colours = {})
{
	// After the 0x0A tag, version 5 and run-length coding come bits a plane, xmin and ymin as
	// zero, then xmax and ymax as width − 1 and height − 1, then two DPI fields: 16 bytes, where
	// the three-byte palette entries begin, entry n at 16 + 3n.
	std::vector<u8> bytes = littleEndian({ { 0x0A, 1 }, { 5, 1 }, { 1, 1 }, { bits, 1 }, { 0, 4 }, { u32(width - 1), 2 },
		{ u32(height - 1), 2 }, { 72, 2 }, { 72, 2 } });
	for (u32 colour : colours)
		for (int shift : { 16, 8, 0 })
			bytes.push_back(u8(colour >> shift));
	// Pads to offset 65, where the plane count goes, followed by the little-endian bytes per line
	// at 66 and 67; the header ends at 128.
	bytes.resize(65, 0);
	bytes.push_back(planes);
	bytes.push_back(u8(lineBytes));
	bytes.push_back(u8(lineBytes >> 8));
	bytes.resize(128, 0);
	return bytes;
}

// Like littleEndian but with the most significant byte first, as PSD stores its numbers.
std::vector<u8> bigEndian(std::initializer_list<std::pair<u32, int>> fields)
{
	std::vector<u8> bytes;
	for (const auto& field : fields)
		for (int i = field.second - 1; i >= 0; --i)
			bytes.push_back(u8(u64(field.first) >> (8 * i)));
	return bytes;
}

//! A PSD file up to its picture's compression field, with modeData as its colour mode section.
std::vector<u8> psdHeader(u32 channels, u32 width, u32 height, u32 depth, u32 mode, u32 compression,
	const std::vector<u8>& modeData = {})
{
	// Height comes before width. The offsets are: signature 0–3, version 4–5, six reserved bytes,
	// channels 12–13, height 14–17, width 18–21, depth 22–23, mode 24–25, colour mode length
	// 26–29; with no mode data, the image resources length sits at 30.
	std::vector<u8> bytes = bigEndian({ { '8' << 24 | 'B' << 16 | 'P' << 8 | 'S', 4 }, { 1, 2 }, { 0, 4 }, { 0, 2 },
		{ channels, 2 }, { height, 4 }, { width, 4 }, { depth, 2 }, { mode, 2 }, { u32(modeData.size()), 4 } });
	bytes.insert(bytes.end(), modeData.begin(), modeData.end());
	// Empty image resources and layer sections, then the two-byte compression: 0 is raw, 1 is
	// PackBits with per-row byte counts.
	const std::vector<u8> rest = bigEndian({ { 0, 4 }, { 0, 4 }, { compression, 2 } });
	bytes.insert(bytes.end(), rest.begin(), rest.end());
	return bytes;
}

std::vector<u8> joined(std::vector<u8> first, std::initializer_list<u8> more)
{
	first.insert(first.end(), more);
	return first;
}

// Each test gets its own device, whose driver creates and encodes the images fed to the decoders;
// TearDown checks Device because SetUp's assertion may have stopped with it null.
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
	// Pixels are sampled at (3, 3), (12, 3), (3, 12) and (12, 12), four pixels from any quadrant
	// edge, where JPEG's lossy colour along the boundaries is not sampled.
	video::IImage* image = quadrantImage(Driver);
	struct Case { const char* extension; int tolerance; bool keepsAlpha; };
	const Case cases[] = { { "png", 0, true }, { "tga", 0, true }, { "bmp", 0, false }, { "jpg", 24, false },
		{ "pcx", 0, false }, { "ppm", 0, false } };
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
			// q % 2 picks the column and q / 2 the row, so q = 2 samples (3, 12) at the bottom
			// left.
			const u32 found = decoded.at(q % 2 ? 12 : 3, q / 2 ? 12 : 3);
			EXPECT_TRUE(near(found, expected, c.tolerance)) << c.extension << " quadrant " << q << std::hex << ": " << found;
		}
	}
	image->drop();
}

TEST_F(ImageDecoders, SizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
	struct Case { const char* extension; u32 width; u32 height; u64 maxBytes; const char* reason; };
	// A byte limit of 64 × 64 × 4 − 1 = 16,383 is one short of a 64 × 64 image at four bytes a
	// pixel. The two cases without a reason show both limits are inclusive: exactly 16,384 bytes
	// and a side of exactly 8192 decode.
	const Case cases[] = {
		{ "png", 8193, 1, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "jpg", 1, 8193, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "bmp", 8193, 1, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "tga", 1, 8193, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "png", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "jpg", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "bmp", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "tga", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "pcx", 8193, 1, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "ppm", 1, 8193, LIMITS.MaxBytes, "exceeds 8192 pixels on a side" },
		{ "pcx", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "ppm", 64, 64, 64 * 64 * 4 - 1, "left for images" },
		{ "png", 64, 64, 64 * 64 * 4, 0 },
		{ "tga", 8192, 1, LIMITS.MaxBytes, 0 },
	};
	for (const Case& c : cases)
	{
		video::IImage* image = quadrantImage(Driver, c.width, c.height);
		SDecoded decoded;
		decode(hxtest::imageFileBytes(Driver, image, c.extension), decoded, { LIMITS.MaxSide, c.maxBytes });
		image->drop();
		// Decoding succeeds exactly when no reason is given.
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
	const std::vector<u8> ppm = hxtest::imageFileBytes(Driver, image, "ppm");
	const std::vector<u8> pcx = hxtest::imageFileBytes(Driver, image, "pcx");
	image->drop();
	// A frame patched to 20000 wide exceeds the side limit and is refused before decoding, while
	// 4000 passes the limits and reaches the JPEG decoder with these few bytes behind it.
	ASSERT_LT(jpeg.size(), 1000u) << "a JPEG of a few hundred bytes";

	// A 4096 × 4096 picture of 24 bits needs 50,331,648 bytes of pixels, yet only four bytes of
	// 0x55 follow the header; its 64 MiB decoded fits the budget, so only the data check can
	// refuse it.
	std::vector<u8> bmp58 = bmpHeader(4096, 4096, 24, 0);
	bmp58.resize(58, 0x55);
	// Compression 1 is the BMP format's 8-bit run-length coding, followed here by a 1024-byte
	// palette and 64 bytes.
	std::vector<u8> bmpRunLength = bmpHeader(4, 4, 8, 1);
	bmpRunLength.resize(54 + 1024 + 64, 0);
	// The header's colour count of 0 means 256 four-byte entries at 8 bits, 1024 bytes, but only
	// 100 follow.
	std::vector<u8> bmpPaletteOutside = bmpHeader(4, 4, 8, 0);
	bmpPaletteOutside.resize(54 + 100, 0);
	// Type 10 is run-length true colour; 0x28 sets top-first rows and eight alpha bits. The one
	// packet, 0xFF, repeats a pixel 128 times, out of the 4096 needed.
	std::vector<u8> tgaEndsEarly = tgaHeader(10, 64, 64, 32, 0x28);
	for (u8 b : { 0xFF, 1, 2, 3, 4 })
		tgaEndsEarly.push_back(b);
	// Type 9 is run-length colour-mapped. A map of 255 entries of 24 bits needs 765 bytes, and the
	// file ends at its header.
	std::vector<u8> tgaColorMapOutside = tgaHeader(9, 4, 4, 8, 0x20);
	tgaColorMapOutside[1] = 1;
	tgaColorMapOutside[5] = 0xFF; // 255 map entries
	tgaColorMapOutside[7] = 24;

	struct Case { const char* what; std::vector<u8> bytes; const char* reason; };
	// b[18] lies in the PNG header chunk's width field. For PSD, b[5] is the version's low byte
	// and b[30] the top byte of the resources length, making it 0x7F000000. A PCX 17 pixels wide
	// at 1 bit needs 3 bytes a line, more than its 2. A PSD of 3 channels × 8000 rows needs 24,000
	// two-byte row counts, not two. In PackBits, 0xFE repeats 3 times and 0xFF twice.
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
		{ "PPM whose samples end early", firstHalf(ppm), "PNM pixel data ends early" },
		{ "PPM whose width overflows", textThen("P6 4294967296 1 255\n"), "PNM header is damaged" },
		{ "PGM whose largest sample is 0", textThen("P5 1 1 0\n", { 0 }), "PNM header is damaged" },
		{ "14-byte text PGM declaring 8000x8000", textThen("P2 8000 8000 255 1"), "PNM pixel data ends early" },
		{ "text PPM with a word for a sample", textThen("P3 1 1 255 1 two 3"), "PNM pixel data ends early" },
		{ "truncated PCX", firstHalf(pcx), "PCX pixel data ends early" },
		{ "131-byte PCX declaring 8000x8000", joined(pcxHeader(8000, 8000, 8, 3, 8000), { 0xFF, 0, 0xFF }), "PCX pixel data ends early" },
		{ "256-colour PCX without its palette", joined(pcxHeader(2, 1, 8, 1, 2), { 0, 1 }), "PCX palette is missing" },
		{ "PCX lines shorter than its width", joined(pcxHeader(17, 1, 1, 1, 2), { 0, 0 }), "shorter than its width" },
		{ "PCX of 4 bits a pixel", joined(pcxHeader(2, 1, 4, 1, 2), { 0, 0 }), "are not decoded here" },
		{ "PSD of CMYK", joined(psdHeader(4, 1, 1, 8, 4, 0), { 1, 2, 3, 4 }), "are not decoded here" },
		{ "PSD of version 2", [] { std::vector<u8> b = psdHeader(3, 1, 1, 8, 3, 0); b[5] = 2; return b; }(), "no PSD file of version 1" },
		{ "PSD whose resources run past the end", [] { std::vector<u8> b = psdHeader(3, 1, 1, 8, 3, 0); b[30] = 0x7F; return b; }(), "sections lie past the end" },
		{ "indexed PSD without a palette", joined(psdHeader(1, 1, 1, 8, 2, 0), { 0 }), "sections lie past the end" },
		{ "raw PSD declaring 8000x8000", joined(psdHeader(3, 8000, 8000, 8, 3, 0), { 1, 2, 3 }), "picture lies past the end" },
		{ "packed PSD whose row counts claim too little", joined(psdHeader(3, 8000, 8000, 8, 3, 1), { 0, 2, 0, 2 }), "picture lies past the end" },
		// A repeat of 3 into a row of 2.
		{ "packed PSD row that overruns its width", joined(psdHeader(1, 2, 1, 8, 1, 1), { 0, 2, 0xFE, 7 }), "does not fill its width" },
		{ "packed PSD row that stops short", joined(psdHeader(1, 4, 1, 8, 1, 1), { 0, 2, 0xFF, 7 }), "does not fill its width" },
		{ "bytes of no image", std::vector<u8>(64, 0x41), "no PNG, JPEG, BMP, TGA, PCX, PNM or PSD image" },
		{ "nothing", std::vector<u8>(), "no PNG, JPEG, BMP, TGA, PCX, PNM or PSD image" },
	};
	for (const Case& c : cases)
	{
		SDecoded decoded;
		decode(c.bytes, decoded);
		EXPECT_FALSE(decoded.ok) << c.what;
		// A refused file must leave no pixel buffer behind.
		EXPECT_EQ(decoded.image.Pixels, nullptr) << c.what;
		EXPECT_NE(strstr(decoded.error.c_str(), c.reason), nullptr) << c.what << ": " << decoded.error.c_str();
	}
}

TEST_F(ImageDecoders, RunLengthPacketsStopAtTheLastPixel)
{
	// A 3 × 2 true-colour image stored bottom row first: a raw packet of two pixels, then a
	// repeat packet of 128 that must fill only the four pixels left.
	std::vector<u8> tga = tgaHeader(10, 3, 2, 24, 0);
	// The rows are stored bottom first, blue, green, red. Packet 0x01 is raw with two pixels:
	// 0xFF302010 and 0xFF605040 at (0, 1) and (1, 1). Then 0xFF repeats AA BB CC, and its 128 is
	// cut to the four remaining pixels, (2, 1) and the whole top row.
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
	// The three bytes 11 22 33 are the one map entry, 0xFF332211. Packet 0x01 then holds two raw
	// indices, 5 and 9. Written right to left, index 5 lands at x = 1, and 9, beyond the map's
	// single index 5, gives black at x = 0.
	for (u8 b : { 0x11, 0x22, 0x33, 0x01, 5, 9 })
		mapped.push_back(b);
	SDecoded fromMap;
	decode(mapped, fromMap);
	ASSERT_TRUE(fromMap.ok) << fromMap.error.c_str();
	EXPECT_EQ(fromMap.at(0, 0), 0xFF000000u);
	EXPECT_EQ(fromMap.at(1, 0), 0xFF332211u);
}

TEST_F(ImageDecoders, EveryLayoutOfTheOlderFormatsDecodesToItsPixels)
{
	const u32 B = 0xFF000000, W = 0xFFFFFFFF;
	// The leading 0x0C marks the 768-byte palette at the end of a 256-colour PCX; entry 7 begins
	// at offset 1 + 7 × 3 = 22.
	std::vector<u8> palette256(769, 0);
	palette256[0] = 0x0C;
	for (u32 i = 0; i < 3; ++i)
		palette256[1 + 7 * 3 + i] = u8(0x10 * (i + 1)); // entry 7: 10 20 30
	// The PSD palette is planar, 256 reds, then greens, then blues, so entry 9 is at 9, 265 and
	// 521.
	std::vector<u8> psdPalette(768, 0);
	psdPalette[9] = 0xAA; // entry 9: red AA, green BB, blue CC
	psdPalette[256 + 9] = 0xBB;
	psdPalette[512 + 9] = 0xCC;

	struct Case { const char* what; std::vector<u8> bytes; u32 pixels[4]; };
	// For the 4-bit PGM the samples scale by 255 / 15: 5 becomes 0x55, and 10 becomes 0xAA. In the
	// 256-colour PCX, 0xC3 is a run of 3. The 32-bit PCX stores red, green, blue and alpha planes,
	// so pixel 0 is 0x07010305. The packed PSD's row counts 2, 3, 2, 2 give channels 9 9, 1 2, 3 3
	// and 80 80. Sixteen-bit samples keep their high byte.
	const Case cases[] = {
		// Two by two, top row first; in a bitmap 1 is black.
		{ "text PBM", textThen("P1\n# a comment\n2 2\n10\n0 1"), { B, W, W, B } },
		{ "binary PBM", textThen("P4 2 2\n", { 0x80, 0x40 }), { B, W, W, B } },
		{ "text PGM of 4 bits", textThen("P2 2 2 15 0 15 5 10"), { B, W, 0xFF555555, 0xFFAAAAAA } },
		{ "binary PGM of 16 bits", textThen("P5 2 2 65535\n", { 0, 0, 0xFF, 0xFF, 0x80, 0, 0x40, 0 }),
			{ B, W, 0xFF808080, 0xFF404040 } },
		{ "text PPM", textThen("P3 2 2 255 255 0 0 0 255 0 0 0 255 16 32 48"), { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030 } },
		{ "binary PPM", textThen("P6 2 2 255\n", { 255, 0, 0, 0, 255, 0, 0, 0, 255, 16, 32, 48 }),
			{ 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030 } },
		// A run of three 7s that goes on into the second line, then a plain 0; the palette ends the file.
		{ "256-colour PCX", [&] { std::vector<u8> b = joined(pcxHeader(2, 2, 8, 1, 2), { 0xC3, 7, 0 });
			b.insert(b.end(), palette256.begin(), palette256.end()); return b; }(), { 0xFF102030, 0xFF102030, 0xFF102030, B } },
		{ "two-colour PCX", joined(pcxHeader(2, 2, 1, 1, 2), { 0x80, 0, 0x40, 0 }), { W, B, B, W } },
		// Index bits from four planes: pixel 0 takes 0b0101, pixel 1 0b1010.
		{ "16-colour PCX", joined(pcxHeader(2, 1, 1, 4, 2, { 0, 0, 0, 0, 0, 0x112233, 0, 0, 0, 0, 0x445566 }),
			{ 0x80, 0, 0x40, 0, 0x80, 0, 0x40, 0 }), { 0xFF112233, 0xFF445566, 0, 0 } },
		{ "PCX of 32 bits", joined(pcxHeader(2, 1, 8, 4, 2), { 1, 2, 3, 4, 5, 6, 7, 8 }), { 0x07010305, 0x08020406, 0, 0 } },
		// Planar rows: all red, then all green, then all blue.
		{ "raw RGB PSD", joined(psdHeader(3, 2, 1, 8, 3, 0), { 255, 16, 0, 32, 0, 48 }), { 0xFFFF0000, 0xFF102030, 0, 0 } },
		{ "packed RGB PSD with alpha", joined(psdHeader(4, 2, 1, 8, 3, 1), { 0, 2, 0, 3, 0, 2, 0, 2,
			0xFF, 9, 1, 1, 2, 0xFF, 3, 0xFF, 0x80 }), { 0x80090103, 0x80090203, 0, 0 } },
		{ "16-bit grey PSD", joined(psdHeader(1, 2, 1, 16, 1, 0), { 0x12, 0x34, 0xFF, 0xFF }), { 0xFF121212, W, 0, 0 } },
		{ "indexed PSD", [&] { std::vector<u8> b = joined(psdHeader(1, 1, 1, 8, 2, 0, psdPalette), { 9 }); return b; }(),
			{ 0xFFAABBCC, 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		SDecoded decoded;
		decode(c.bytes, decoded);
		ASSERT_TRUE(decoded.ok) << c.what << ": " << decoded.error.c_str();
		// Only as many of the first four pixels as the image holds are compared, in rows of its
		// width.
		for (u32 i = 0; i < 4 && i < decoded.image.Width * decoded.image.Height; ++i)
			EXPECT_EQ(decoded.at(i % decoded.image.Width, i / decoded.image.Width), c.pixels[i])
				<< c.what << " pixel " << i << std::hex << " " << decoded.at(i % decoded.image.Width, i / decoded.image.Width);
	}
}
