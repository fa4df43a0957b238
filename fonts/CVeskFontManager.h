#ifndef HX_C_VESK_FONT_MANAGER_H
#define HX_C_VESK_FONT_MANAGER_H

#include "render/IVeskSideObject.h"

#include <irrString.h>
#include <irrArray.h>
#include <irrMap.h>

class CVeskFreeTypeFont;
class CVeskFreeTypeLibrary;
struct SVeskFontDescription;

namespace irr
{
class ILogger;
namespace video
{
class IVideoDriver;
}
}

//! The fonts of one video driver, made from stored font descriptions. One font is made per
//! distinct font and kept for the driver's life (fonts nothing else holds any more make room
//! when many were asked for), so overlays that share a description share its glyphs. A
//! damaged description and a font without a typeface are logged once each, as warnings.
class CVeskFontManager : public IVeskSideObject
{
public:
	//! Logs through logger (grabbed).
	CVeskFontManager(irr::video::IVideoDriver* driver, irr::ILogger* logger);
	//! Its fonts, held elsewhere a while longer, let the driver's textures go.
	~CVeskFontManager() override;

	//! The font a stored description asks for ("#fnt_10;Default;Arial;Normal;Normal;False"),
	//! not grabbed; null when no typeface can be opened for it.
	CVeskFreeTypeFont* getFont(const irr::c8* description);
	CVeskFreeTypeFont* getFont(const SVeskFontDescription& description);

	//! Fonts kept now, those without a typeface included.
	irr::u32 getFontCount() const { return Fonts.size(); }

private:
	enum
	{
		//! Beyond this many, fonts that only the manager holds are let go.
		KEPT_FONTS = 32,
		//! Damaged descriptions remembered so as to be logged once each.
		REMEMBERED_DAMAGE = 64
	};

	void reportDamage(const irr::c8* description, const irr::core::stringc& problems);
	void letUnusedFontsGo();

	irr::video::IVideoDriver* Driver;
	irr::ILogger* Logger;
	CVeskFreeTypeLibrary* Library;
	bool LibraryAsked;
	//! By the description's key; null for a font no typeface could be opened for.
	irr::core::map<irr::core::stringc, CVeskFreeTypeFont*> Fonts;
	irr::core::array<irr::core::stringc> ReportedDamage;
};

#endif
