/*
 * Draws the demo's pictures pixel by pixel into square ARGB images, mostly SIZE pixels wide, from
 * integer hash noise, so every run gives the same pixels. Patterned pictures tone a base colour
 * with shade. Round ones go through createRoundImage, which hands each pixel its distance from the
 * middle. embedTexture turns any of them into an embedded PNG and a driver texture, and drops the
 * image.
 */
#include "demoTextures.h"

#include "format/CMemoryWriteFile.h"
#include "document/CVeskDocument.h"

using namespace irr;

namespace
{

const u32 SIZE = 128;

//! A repeatable value noise in 0 … 1, so the pictures are the same in every build.
f32 noise(u32 x, u32 y, u32 seed)
{
	// Unsigned arithmetic wraps modulo 2^32, so the hash is repeatable. Sixteen bits divided by
	// 65535 span 0 … 1 inclusive.
	u32 n = x * 374761393u + y * 668265263u + seed * 2147483647u;
	n = (n ^ (n >> 13)) * 1274126177u;
	return f32((n ^ (n >> 16)) & 0xFFFF) / 65535.f;
}

video::SColor shade(video::SColor colour, f32 factor)
{
	auto channel = [factor](u32 value) { return u32(core::clamp(f32(value) * factor, 0.f, 255.f)); };
	return video::SColor(255, channel(colour.getRed()), channel(colour.getGreen()), channel(colour.getBlue()));
}

video::IImage* createImage(video::IVideoDriver* driver, u32 size = SIZE)
{
	return driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(size, size));
}

//! A square image of size pixels whose pixels paint(distance) colours, distance running from 0
//! in the middle to 1 at the middle of each edge.
template <class Paint>
video::IImage* createRoundImage(video::IVideoDriver* driver, u32 size, Paint paint)
{
	video::IImage* image = createImage(driver, size);
	for (u32 y = 0; y < size; ++y)
		for (u32 x = 0; x < size; ++x)
		{
			// Distances are taken at pixel centres. For size 64 the first column sits at -0.492,
			// and the corners reach 1.39, past 1.
			const f32 dx = (f32(x) + 0.5f) / size - 0.5f;
			const f32 dy = (f32(y) + 0.5f) / size - 0.5f;
			image->setPixel(x, y, paint(sqrtf(dx * dx + dy * dy) * 2.f));
		}
	return image;
}

} // end anonymous namespace

video::IImage* createStoneTileImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	// There are two tiles of 64 pixels each way. The first 3 rows and columns of each tile are
	// grout.
	const u32 tile = SIZE / 2;
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const bool joint = x % tile < 3 || y % tile < 3;
			const u32 which = (x / tile) + 2 * (y / tile);
			// Tiles 0 and 3 (top left, bottom right) get the lighter stone. Fine noise plus noise
			// over 8-pixel blocks seeded by tile scale it by 0.85 … 1.2.
			const video::SColor base = which % 3 == 0 ? video::SColor(255, 168, 158, 140) : video::SColor(255, 150, 142, 128);
			const f32 grain = 0.85f + 0.25f * noise(x, y, 1) + 0.1f * noise(x / 8, y / 8, which);
			image->setPixel(x, y, joint ? video::SColor(255, 70, 66, 60) : shade(base, grain));
		}
	return image;
}

video::IImage* createBrickImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	const u32 rowHeight = SIZE / 8;
	const u32 brickWidth = SIZE / 4;
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const u32 row = y / rowHeight;
			// Rows are 16 pixels high and bricks 32 wide, with odd rows slid by half a brick.
			// Mortar is the first 2 pixels of each row and each brick.
			const u32 shifted = x + (row % 2) * brickWidth / 2;
			const bool mortar = y % rowHeight < 2 || shifted % brickWidth < 2;
			// Each brick's number seeds its tone. For example, row 1 with x = 20 gives shifted 36
			// and brick 1 + 7 = 8.
			const u32 brick = shifted / brickWidth + row * 7;
			const f32 tone = 0.8f + 0.3f * noise(brick, row, 3) + 0.15f * noise(x, y, 4);
			image->setPixel(x, y, mortar ? video::SColor(255, 190, 182, 170) : shade(video::SColor(255, 168, 72, 48), tone));
		}
	return image;
}

video::IImage* createCrateImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const bool frame = x < 10 || y < 10 || x >= SIZE - 10 || y >= SIZE - 10;
			const bool brace = (x > y ? x - y : y - x) < 7;
			const f32 grain = 0.8f + 0.2f * noise(x / 2, y * 9, 5) + 0.1f * noise(x, y, 6);
			const video::SColor wood = frame || brace ? video::SColor(255, 150, 100, 52) : video::SColor(255, 196, 146, 84);
			image->setPixel(x, y, shade(wood, grain));
		}
	return image;
}

video::IImage* createMarbleImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const f32 turbulence = 6.f * noise(x / 16, y / 16, 7) + 2.f * noise(x / 4, y / 4, 8);
			// Blocky noise at 16- and 4-pixel cells shifts the phase of a sine running across x +
			// y / 2, bending its bands into veins. The tone stays within 0.75 … 1.
			const f32 vein = 0.5f + 0.5f * sinf((f32(x) + f32(y) * 0.5f) * 0.12f + turbulence);
			const f32 tone = 0.75f + 0.25f * vein;
			image->setPixel(x, y, shade(video::SColor(255, 232, 228, 238), tone));
		}
	return image;
}

video::IImage* createCheckerImage(video::IVideoDriver* driver, video::SColor a, video::SColor b, u32 squares)
{
	video::IImage* image = createImage(driver);
	// squares must be 1 … 128 so that square is not 0. With 2, the squares are 64 pixels wide and
	// the top left one is b.
	const u32 square = SIZE / squares;
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const video::SColor colour = ((x / square) + (y / square)) % 2 ? a : b;
			image->setPixel(x, y, shade(colour, 0.92f + 0.08f * noise(x, y, 9)));
		}
	return image;
}

video::IImage* createSkyFaceImage(video::IVideoDriver* driver, u32 face)
{
	const video::SColor zenith(255, 38, 78, 150);
	const video::SColor horizon(255, 200, 186, 196);
	const video::SColor below(255, 150, 142, 128);
	video::IImage* image = createImage(driver);
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			video::SColor colour;
			if (face == 4)
				colour = zenith;
			else if (face == 5)
				colour = below;
			else
			{
				// Row 0 is the top edge; the horizon lies at the middle of a side face.
				const f32 height = 1.f - f32(y) / f32(SIZE / 2);
				// height is 1 on the top row and 0 from row 64 down; rows from 64 down take the
				// ground colour. The zenith's share is height^0.6, so row 32 is about two thirds
				// zenith and one third horizon.
				colour = height > 0.f ? horizon.getInterpolated(zenith, 1.f - powf(height, 0.6f)) : below;
				if (face == 1)
				{
					const f32 dx = (f32(x) - SIZE * 0.35f) / SIZE;
					const f32 dy = (f32(y) - SIZE * 0.38f) / SIZE;
					// The sun glow is full near pixel (45, 49) and gone 32 pixels away. Because it
					// is squared, it fades fast.
					const f32 glow = core::clamp(1.f - sqrtf(dx * dx + dy * dy) * 4.f, 0.f, 1.f);
					colour = video::SColor(255, 255, 240, 200).getInterpolated(colour, glow * glow);
				}
			}
			image->setPixel(x, y, colour);
		}
	return image;
}

video::IImage* createGlowImage(video::IVideoDriver* driver, video::SColor centre)
{
	return createRoundImage(driver, 64, [centre](f32 distance) {
		const f32 falloff = core::clamp(1.f - distance, 0.f, 1.f);
		return shade(centre, falloff * falloff);
	});
}

video::IImage* createDiscImage(video::IVideoDriver* driver, video::SColor colour, u32 size)
{
	return createRoundImage(driver, size, [colour](f32 distance) {
		// Brighter towards the middle, a soft rim, clear outside.
		video::SColor pixel = shade(colour, 1.f - 0.35f * distance);
		// Alpha holds at 200 out to a distance of about 0.96 and drops to 0 at 1, giving a rim one
		// twenty-fourth of the radius wide.
		pixel.setAlpha(u32(core::clamp((1.f - distance) * 24.f, 0.f, 1.f) * 200.f));
		return pixel;
	});
}

video::ITexture* embedTexture(CVeskDocument* document, const char* name, video::IImage* image)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	CMemoryWriteFile* file = new CMemoryWriteFile("embedded.png");
	driver->writeImageToFile(image, file);
	SVeskEmbeddedFile entry;
	entry.KindFlags = SVeskEmbeddedFile::KIND_TEXTURE;
	entry.Name = name;
	entry.Data = file->getData();
	file->drop();
	document->addEmbeddedFile(entry);
	video::ITexture* texture = driver->addTexture(name, image);
	// The image is dropped only once both the PNG and the texture have been made from it.
	image->drop();
	return texture;
}

video::IImage* createGrassBladesImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	image->fill(video::SColor(0, 60, 110, 40));
	// Each blade leans a little and narrows towards its tip.
	for (u32 blade = 0; blade < 14; ++blade)
	{
		// Roots lie 8.5 pixels apart starting from x = 6, each nudged by up to 4, so the 14 blades
		// span about 6 … 121.
		const f32 root = 6.f + f32(blade) * 8.5f + 4.f * noise(blade, 1, 3);
		const f32 lean = (noise(blade, 2, 5) - 0.5f) * 30.f;
		const f32 height = SIZE * (0.55f + 0.45f * noise(blade, 3, 7));
		for (u32 y = 0; y < SIZE; ++y)
		{
			const f32 up = f32(SIZE - 1 - y);
			if (up > height)
				continue;
			const f32 along = up / height;
			// Lean grows with the square of the way up, so blades rise straight and bend up to 15
			// pixels at the tip. They narrow from a half width of 3 pixels to 0.5.
			const f32 centre = root + lean * along * along;
			const f32 halfWidth = 2.5f * (1.f - along) + 0.5f;
			const video::SColor colour = shade(video::SColor(255, 70, 140, 45), 0.6f + 0.5f * along);
			for (s32 x = s32(centre - halfWidth); x <= s32(centre + halfWidth); ++x)
				if (x >= 0 && x < s32(SIZE))
					image->setPixel(u32(x), y, colour);
		}
	}
	return image;
}

video::IImage* createRipplesImage(video::IVideoDriver* driver)
{
	video::IImage* image = createImage(driver);
	for (u32 y = 0; y < SIZE; ++y)
		for (u32 x = 0; x < SIZE; ++x)
		{
			const f32 phase = f32(x) / SIZE * 2.f * core::PI;
			const f32 phaseY = f32(y) / SIZE * 4.f * core::PI;
			// Each wave makes whole cycles across the image (red: 3 along x and 2 along y; green:
			// 1 and 3), so the map repeats without a seam. Red and green stay within 58 … 198.
			const u32 dx = u32(128.f + 60.f * sinf(phase * 3.f + phaseY) + 20.f * (noise(x, y, 11) - 0.5f));
			const u32 dy = u32(128.f + 60.f * cosf(phaseY * 1.5f + phase) + 20.f * (noise(x, y, 13) - 0.5f));
			image->setPixel(x, y, video::SColor(255, dx, dy, 255));
		}
	return image;
}
