/*
 * Draws the loading frame from the trailer. computeLayout centres the image and places the text
 * line, makeText prepares the text, and loadImage decodes the image. getRemainingDisplayTime tells
 * the player how long the frame must stay up.
 */
#include "player/CLoadingScreen.h"

#include "document/SPublishedTrailer.h"
#include "format/veskImageLoading.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IImage.h>
#include <IVideoDriver.h>

using namespace irr;

CLoadingScreen::SLayout CLoadingScreen::computeLayout(const core::dimension2du& screen,
	const core::dimension2du& imageSize, video::SColor background)
{
	SLayout layout;
	const bool hasImage = imageSize.Width > 0 && imageSize.Height > 0;
	if (hasImage)
	{
		// A 400 × 300 image on a 1280 × 720 screen sits at (440, 210), with the text at 524; an
		// image larger than the screen gets a negative corner and is cut on every side.
		layout.imagePosition.X = (s32(screen.Width) - s32(imageSize.Width)) / 2;
		layout.imagePosition.Y = (s32(screen.Height) - s32(imageSize.Height)) / 2;
		layout.textY = layout.imagePosition.Y + s32(imageSize.Height) + 14;
	}
	else
		layout.textY = s32(screen.Height) / 2;
	// White text on every background darker than middle grey, black on the lighter ones.
	const f32 luminance = (0.3f * background.getRed() + 0.59f * background.getGreen() + 0.11f * background.getBlue()) / 255.f;
	// Grey 128 gives (0.3 + 0.59 + 0.11) × 128 / 255 ≈ 0.502, so black text; grey 127 gives 0.498,
	// so white.
	layout.textColor = luminance < 0.5f ? video::SColor(0xFFFFFFFF) : video::SColor(0xFF000000);
	return layout;
}

core::stringw CLoadingScreen::makeText(const SPublishedTrailer& trailer)
{
	core::stringw text(trailer.getLoadingText().c_str());
	text.replace(L"$PROGRESS$", L"");
	return text;
}

video::ITexture* CLoadingScreen::loadImage(IrrlichtDevice* device, io::IReadFile* imageFile)
{
	if (!device || !imageFile)
		return 0;
	// The loading image is no part of the document and has a budget of its own.
	u64 budget = VESK_DOCUMENT_IMAGE_BUDGET;
	return addVeskTexture(device, "#helixpane", imageFile, budget);
}

u32 CLoadingScreen::getRemainingDisplayTime(u32 loadingStart, u32 now)
{
	// The unsigned subtraction copes with a wrapped timer. Start 1000 and now 2500 leave 2500 ms.
	// A now 100 behind the start reads as -100 elapsed, giving 4100, which is cut to 4000.
	const s32 wait = s32(MINIMUM_DISPLAY_MS) - s32(now - loadingStart);
	return wait > 0 ? core::min_(u32(wait), u32(MINIMUM_DISPLAY_MS)) : 0;
}

void CLoadingScreen::draw(IrrlichtDevice* device, const SPublishedTrailer& trailer, video::ITexture* image)
{
	video::IVideoDriver* driver = device->getVideoDriver();
	driver->beginScene(true, true, video::SColor(trailer.loadingBackground));
	const core::dimension2du screen = driver->getScreenSize();
	const core::dimension2du imageSize = image ? image->getOriginalSize() : core::dimension2du(0, 0);
	const SLayout layout = computeLayout(screen, imageSize, video::SColor(trailer.loadingBackground));
	if (image)
		driver->draw2DImage(image, layout.imagePosition, core::recti(core::position2di(0, 0), imageSize), 0,
			video::SColor(0xFFFFFFFF), true);
	gui::IGUIFont* font = device->getGUIEnvironment()->getBuiltInFont();
	// The text rectangle has no height, so the text is centred both ways on textY.
	if (font)
		font->draw(makeText(trailer), core::recti(0, layout.textY, s32(screen.Width), layout.textY),
			layout.textColor, true, true);
	driver->endScene();
}
