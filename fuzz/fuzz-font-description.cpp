// Feeds arbitrary bytes to the fonts as a stored font description followed, after the first line
// feed, by a text: the description is read and repaired, a font is made or found for it through
// fontconfig and FreeType, and the text measured and drawn with the null driver.
#include "fonts/CVeskFontManager.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/SVeskFontDescription.h"
#include "fonts/veskFonts.h"
#include "format/veskUtf8.h"
#include "render/veskMaterialRenderers.h"
#include "fuzz/fontconfigLeakSuppression.h"
#include "fuzz/fuzzNullDevice.h"

#include <irrlicht.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static CVeskFontManager* fonts = 0;
	IrrlichtDevice* device = fuzzNullDevice();
	if (!fonts)
	{
		installVeskMaterialRenderers(device);
		installVeskFonts(device);
		fonts = findVeskFontManager(device->getVideoDriver());
		if (!fonts)
			std::abort();
	}
	const std::string bytes(reinterpret_cast<const char*>(data), size);
	const size_t lineEnd = bytes.find('\n');
	const std::string description = bytes.substr(0, lineEnd);

	core::stringc problems;
	const SVeskFontDescription parsed = SVeskFontDescription::parse(description.c_str(), problems);
	// Whatever the bytes, what is read is a font that can be made.
	if (parsed.PixelSize < 1 || parsed.PixelSize > 534 || parsed.Face.empty()
		|| parsed.Face.size() > SVeskFontDescription::LONGEST_FACE_NAME || !isValidVeskUtf8(parsed.Face)
		|| parsed.Weight < 100 || parsed.Weight > 900 || parsed.Slant > SVeskFontDescription::ES_OBLIQUE)
		std::abort();

	CVeskFreeTypeFont* font = fonts->getFont(description.c_str());
	if (!font)
		std::abort();
	core::stringw text;
	decodeVeskUtf8(lineEnd == std::string::npos ? "" : bytes.substr(lineEnd + 1).c_str(), text);
	const core::dimension2du dimension = font->getDimension(text.c_str());
	if (dimension.Height < u32(font->getLineHeight()))
		std::abort();
	font->draw(text, core::recti(0, 0, 640, 480), video::SColor(255, 255, 255, 255), true, true);
	font->getCharacterFromPos(text.c_str(), s32(dimension.Width / 2));
	return 0;
}
