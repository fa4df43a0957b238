#include "fonts/CVeskGlyphAtlas.h"

#include <IVideoDriver.h>

#include <cstring>

using namespace irr;

namespace
{

//! Empty pixels between glyphs, so that no glyph shows a neighbour's edge.
const u32 GAP = 1;
//! An atlas holds at most this many pages and this many bytes of coverage (four times as many
//! in textures); beyond, it is cleared and refilled with what is drawn.
const u32 PAGE_LIMIT = 8;
const u32 ATLAS_BYTES = 2u << 20;

const video::E_TEXTURE_CREATION_FLAG SAVED_FLAGS[] = { video::ETCF_ALWAYS_16_BIT, video::ETCF_ALWAYS_32_BIT,
	video::ETCF_OPTIMIZED_FOR_QUALITY, video::ETCF_OPTIMIZED_FOR_SPEED, video::ETCF_CREATE_MIP_MAPS,
	video::ETCF_NO_ALPHA_CHANNEL };

//! A page texture of 32-bit pixels without mipmaps, the driver's creation flags left as they were.
video::ITexture* addPageTexture(video::IVideoDriver* driver, u32 side)
{
	static u32 pagesMade = 0;
	bool saved[sizeof(SAVED_FLAGS) / sizeof(SAVED_FLAGS[0])];
	for (u32 i = 0; i < sizeof(SAVED_FLAGS) / sizeof(SAVED_FLAGS[0]); ++i)
	{
		saved[i] = driver->getTextureCreationFlag(SAVED_FLAGS[i]);
		driver->setTextureCreationFlag(SAVED_FLAGS[i], false);
	}
	driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);

	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(side, side));
	video::ITexture* texture = 0;
	if (image)
	{
		std::memset(image->lock(), 0, image->getImageDataSizeInBytes());
		image->unlock();
		// A name no other texture has, also after this atlas is gone.
		const core::stringc name = core::stringc("#helixpane-glyphs-") + core::stringc(++pagesMade);
		texture = driver->addTexture(name, image);
		image->drop();
	}

	// Some flags switch others off: all off first, then those that were on.
	for (u32 i = 0; i < sizeof(SAVED_FLAGS) / sizeof(SAVED_FLAGS[0]); ++i)
		driver->setTextureCreationFlag(SAVED_FLAGS[i], false);
	for (u32 i = 0; i < sizeof(SAVED_FLAGS) / sizeof(SAVED_FLAGS[0]); ++i)
		if (saved[i])
			driver->setTextureCreationFlag(SAVED_FLAGS[i], true);
	return texture;
}

} // end anonymous namespace

CVeskGlyphAtlas::CVeskGlyphAtlas(video::IVideoDriver* driver, u32 pageSide)
	: Driver(driver), PageSide(pageSide), PageLimit(core::clamp(ATLAS_BYTES / (pageSide * pageSide), 1u, PAGE_LIMIT)),
	  CurrentPage(0), RowY(0), RowHeight(0), RowX(0), Generation(0)
{
}

CVeskGlyphAtlas::~CVeskGlyphAtlas()
{
	releasePages();
}

void CVeskGlyphAtlas::releasePages()
{
	for (u32 i = 0; i < Pages.size(); ++i)
		if (video::ITexture* texture = Pages[i].Texture)
		{
			if (Driver)
				Driver->removeTexture(texture);
			texture->drop();
		}
	Pages.clear();
}

bool CVeskGlyphAtlas::moveToNextPage()
{
	const u32 next = Pages.empty() ? 0 : CurrentPage + 1;
	if (next >= Pages.size())
	{
		if (Pages.size() >= PageLimit)
			return false;
		SPage page;
		page.Texture = Driver ? addPageTexture(Driver, PageSide) : 0;
		if (page.Texture)
			page.Texture->grab();
		page.Changed = true;
		Pages.push_back(page);
		core::array<u8>& coverage = Pages.getLast().Coverage;
		coverage.set_used(PageSide * PageSide);
		std::memset(coverage.pointer(), 0, PageSide * PageSide);
	}
	CurrentPage = next;
	RowY = RowHeight = RowX = 0;
	return true;
}

bool CVeskGlyphAtlas::add(const SVeskGlyphImage& image, SPlace& place)
{
	const u32 width = image.Width + GAP;
	const u32 height = image.Height + GAP;
	if (width > PageSide || height > PageSide)
		return false;
	if (Pages.empty() && !moveToNextPage())
		return false;
	if (RowX + width > PageSide)
	{
		RowY += RowHeight;
		RowX = RowHeight = 0;
	}
	if (RowY + height > PageSide && !moveToNextPage())
		return false;

	place.Page = CurrentPage;
	place.X = RowX;
	place.Y = RowY;
	SPage& page = Pages[place.Page];
	for (u32 row = 0; row < image.Height; ++row)
		std::memcpy(&page.Coverage[(place.Y + row) * PageSide + place.X], image.Coverage + s32(row) * image.Pitch,
			image.Width);
	page.Changed = true;
	RowX += width;
	RowHeight = core::max_(RowHeight, height);
	return true;
}

void CVeskGlyphAtlas::upload()
{
	for (u32 i = 0; i < Pages.size(); ++i)
		if (Pages[i].Changed)
			uploadPage(Pages[i]);
}

void CVeskGlyphAtlas::uploadPage(SPage& page)
{
	page.Changed = false;
	video::ITexture* texture = page.Texture;
	if (!texture || texture->getColorFormat() != video::ECF_A8R8G8B8 || texture->getSize() != core::dimension2du(PageSide, PageSide))
		return;
	u8* pixels = static_cast<u8*>(texture->lock(video::ETLM_WRITE_ONLY));
	if (!pixels)
		return;
	// White everywhere; the coverage is the alpha, so the text's colour tints the glyphs.
	const u32 pitch = texture->getPitch();
	for (u32 y = 0; y < PageSide; ++y)
	{
		u32* row = reinterpret_cast<u32*>(pixels + y * pitch);
		const u8* coverage = &page.Coverage[y * PageSide];
		for (u32 x = 0; x < PageSide; ++x)
			row[x] = (u32(coverage[x]) << 24) | 0x00FFFFFF;
	}
	texture->unlock();
}

video::ITexture* CVeskGlyphAtlas::getTexture(u32 page) const
{
	return page < Pages.size() ? Pages[page].Texture : 0;
}

void CVeskGlyphAtlas::clear()
{
	for (u32 i = 0; i < Pages.size(); ++i)
	{
		std::memset(Pages[i].Coverage.pointer(), 0, PageSide * PageSide);
		Pages[i].Changed = true;
	}
	// Refilled from the first page on.
	CurrentPage = 0;
	RowY = RowHeight = RowX = 0;
	++Generation;
}

void CVeskGlyphAtlas::detachFromDriver()
{
	for (u32 i = 0; i < Pages.size(); ++i)
		if (Pages[i].Texture)
		{
			Pages[i].Texture->drop();
			Pages[i].Texture = 0;
		}
	Driver = 0;
}
