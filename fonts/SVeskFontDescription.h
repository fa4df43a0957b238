#ifndef HX_S_VESK_FONT_DESCRIPTION_H
#define HX_S_VESK_FONT_DESCRIPTION_H

#include <irrString.h>
#include <irrTypes.h>

//! What a stored font description asks for: "#fnt_SIZE;CHARSET;FACE;WEIGHT;STYLE;UNDERLINE",
//! for example "#fnt_24;Default;Times New Roman;Bold;Italic;True". The member initialisers
//! are the description every new overlay has.
struct SVeskFontDescription
{
	enum E_SLANT
	{
		ES_UPRIGHT = 0,
		ES_ITALIC,
		ES_OBLIQUE
	};

	enum
	{
		//! Sizes are points on a desktop of 96 dots per inch, rounded to whole pixels.
		DOTS_PER_INCH = 96,
		POINTS_PER_INCH = 72,
		//! Beyond this a glyph no longer fits a glyph page of the atlas.
		LARGEST_POINT_SIZE = 400,
		//! Longer than any face name a desktop has; keeps a damaged record's bytes out.
		LONGEST_FACE_NAME = 255,
		//! Weights from here on draw bold.
		BOLD_WEIGHT = 600
	};

	//! The height of the em square in pixels.
	irr::u32 PixelSize = 13;
	irr::core::stringc Face = "Arial";
	//! On the OpenType scale: 400 normal, 700 bold.
	irr::u32 Weight = 400;
	E_SLANT Slant = ES_UPRIGHT;
	bool Underline = false;

	//! Reads a stored description. A field that is missing or cannot be read keeps its
	//! default and a size out of range is clamped; problems then names each repair for the
	//! log ("" for a sound description).
	static SVeskFontDescription parse(const irr::c8* description, irr::core::stringc& problems);

	//! Equal for descriptions that ask for the same font, whatever the spelling.
	irr::core::stringc makeKey() const;

	bool isBold() const { return Weight >= BOLD_WEIGHT; }
};

#endif
