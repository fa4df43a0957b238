#ifndef HX_VESK_FONTS_H
#define HX_VESK_FONTS_H

#include <irrTypes.h>

class CVeskFontManager;

namespace irr
{
class IrrlichtDevice;
namespace gui
{
class IGUIFont;
}
namespace video
{
class IVideoDriver;
}
}

//! Gives the device's video driver its font manager, unless it has one. False, with nothing
//! changed, when the driver has no program state (installVeskMaterialRenderers was not called).
bool installVeskFonts(irr::IrrlichtDevice* device);

//! Adds the typefaces of the folder "fonts" beside the application's executable (where a bundle
//! carries them) to those fonts are made from. False when there is no such folder.
bool addVeskTypefacesBeside(const irr::c8* executablePath);

//! The driver's font manager, or null.
CVeskFontManager* findVeskFontManager(irr::video::IVideoDriver* driver);

//! The font a stored description asks for, from the driver's font manager, not grabbed; null
//! without a manager or when no typeface can be opened.
irr::gui::IGUIFont* getVeskFont(irr::video::IVideoDriver* driver, const irr::c8* description);

//! The same, or the device's built-in font where there is none.
irr::gui::IGUIFont* getVeskFontOrBuiltIn(irr::IrrlichtDevice* device, const irr::c8* description);

#endif
