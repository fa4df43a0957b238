/*
 * Installs one font manager per video driver among its driver extension's side objects, and finds
 * it there again for every font lookup. Until installVeskFonts has run, each lookup answers null
 * and getVeskFontOrBuiltIn falls back to the built-in GUI font.
 */
#include "fonts/veskFonts.h"
#include "fonts/CVeskFontManager.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/CVeskTypefaceMatcher.h"
#include "render/CVeskDriverExtension.h"
#include "render/veskMaterialRenderers.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace
{

// The one key under which the manager is both stored and looked up.
const c8* const FONT_MANAGER_KEY = "fonts";

} // end anonymous namespace

bool installVeskFonts(IrrlichtDevice* device)
{
	video::IVideoDriver* driver = device ? device->getVideoDriver() : 0;
	CVeskDriverExtension* extension = driver ? getDriverExtension(driver) : 0;
	if (!extension)
		return false;
	// A second call finds a manager already stored and changes nothing.
	if (!extension->getSideObjects().get(FONT_MANAGER_KEY))
	{
		CVeskFontManager* manager = new CVeskFontManager(driver, device->getLogger());
		extension->getSideObjects().set(FONT_MANAGER_KEY, manager);
		// The local reference from new is given up once the manager is stored.
		manager->drop();
	}
	return true;
}

bool addVeskTypefacesBeside(const c8* executablePath)
{
	if (!executablePath)
		return false;
	const core::stringc path = executablePath;
	const s32 slash = path.findLast('/');
	// Only '/' counts as a separator: "/opt/app/player" gives "/opt/app/fonts", and a bare
	// "player" gives "./fonts".
	const core::stringc folder = (slash < 0 ? core::stringc(".") : path.subString(0, u32(slash))) + "/fonts";
	return CVeskTypefaceMatcher::addFolder(folder.c_str());
}

CVeskFontManager* findVeskFontManager(video::IVideoDriver* driver)
{
	CVeskDriverExtension* extension = driver ? getDriverExtension(driver) : 0;
	// The cast takes whatever is stored under the key to be the manager installVeskFonts put
	// there.
	return extension ? static_cast<CVeskFontManager*>(extension->getSideObjects().get(FONT_MANAGER_KEY)) : 0;
}

gui::IGUIFont* getVeskFont(video::IVideoDriver* driver, const c8* description)
{
	CVeskFontManager* manager = findVeskFontManager(driver);
	return manager ? manager->getFont(description) : 0;
}

gui::IGUIFont* getVeskFontOrBuiltIn(IrrlichtDevice* device, const c8* description)
{
	// The device is dereferenced here, so unlike in installVeskFonts it must not be null.
	gui::IGUIFont* font = getVeskFont(device->getVideoDriver(), description);
	if (font)
		return font;
	gui::IGUIEnvironment* environment = device->getGUIEnvironment();
	return environment ? environment->getBuiltInFont() : 0;
}
