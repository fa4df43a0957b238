// Stored font descriptions ("#fnt_SIZE;CHARSET;FACE;WEIGHT;STYLE;UNDERLINE") as the fonts read
// them: every field, the repairs of damaged ones, and which descriptions name the same font.
#include "fonts/SVeskFontDescription.h"

#include <gtest/gtest.h>

#include <string>

using namespace irr;

namespace
{

typedef SVeskFontDescription D;

} // end anonymous namespace

TEST(FontDescription, FieldsAreReadAndDamagedOnesRepaired)
{
	const std::string longFace = "#fnt_10;Default;" + std::string(300, 'F') + ";Normal;Normal;False";
	struct SCase
	{
		const c8* Stored;
		u32 PixelSize;
		const c8* Face;
		u32 Weight;
		D::E_SLANT Slant;
		bool Underline;
		bool Damaged;
	};
	const SCase cases[] = {
		// Sizes are points at 96 dots per inch, rounded to whole pixels.
		{ "#fnt_10;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, false },
		{ "#fnt_24;Default;Times New Roman;Bold;Italic;True", 32, "Times New Roman", 700, D::ES_ITALIC, true, false },
		{ "#fnt_8;Default;Courier New;Light;Oblique;False", 11, "Courier New", 300, D::ES_OBLIQUE, false, false },
		{ "#fnt_72;Greek;Verdana;Semi-Bold;Regular;1", 96, "Verdana", 600, D::ES_UPRIGHT, true, false },
		{ "  #fnt_10.5 ; ANSI ; Arial ; BOLD ; ITALIC ; true \r\n", 14, "Arial", 700, D::ES_ITALIC, true, false },
		{ "#fnt_400;Default;Arial;Black;Normal;No", 533, "Arial", 900, D::ES_UPRIGHT, false, false },
		{ "#fnt_0.1;Default;Arial;Normal;Normal;False", 1, "Arial", 400, D::ES_UPRIGHT, false, false },
		{ "#fnt_12;Default;Noto Sans \xE6\x97\xA5\xE6\x9C\xAC;Normal;Normal;False", 16, "Noto Sans \xE6\x97\xA5\xE6\x9C\xAC", 400,
			D::ES_UPRIGHT, false, false },
		// Nothing to read: the default font.
		{ "", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ 0, 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "garbage", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		// What can be read is kept.
		{ "12;Default;Georgia;Bold;Normal;False", 16, "Georgia", 700, D::ES_UPRIGHT, false, true },
		{ "#fnt_12;Default;Verdana", 16, "Verdana", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_12;Default;Verdana;Bold;Italic;True;more", 16, "Verdana", 700, D::ES_ITALIC, true, true },
		// Sizes that are no number, none or too large.
		{ "#fnt_abc;Default;Arial;Bold;Normal;False", 13, "Arial", 700, D::ES_UPRIGHT, false, true },
		{ "#fnt_-5;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_0;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_nan;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_inf;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_1e3;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_1.2.3;Default;Arial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_401;Default;Arial;Normal;Normal;False", 533, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_99999999999999999999999999;Default;Arial;Normal;Normal;False", 533, "Arial", 400, D::ES_UPRIGHT, false, true },
		// Faces that are empty, no text or longer than any face name.
		{ "#fnt_10;Default;;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_10;Default;Ari\x01" "al;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_10;Default;Ar\xC3ial;Normal;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ longFace.c_str(), 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		// Words this reader does not know keep their field's default.
		{ "#fnt_10;Default;Arial;Heavyish;Normal;False", 13, "Arial", 400, D::ES_UPRIGHT, false, true },
		{ "#fnt_10;Default;Arial;Bold;Slanted;False", 13, "Arial", 700, D::ES_UPRIGHT, false, true },
		{ "#fnt_10;Default;Arial;Normal;Italic;Maybe", 13, "Arial", 400, D::ES_ITALIC, false, true },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Stored ? std::string(c.Stored).substr(0, 60) : std::string("(null)"));
		core::stringc problems = "left from before";
		const D description = D::parse(c.Stored, problems);
		EXPECT_EQ(description.PixelSize, c.PixelSize);
		EXPECT_EQ(std::string(description.Face.c_str()), c.Face);
		EXPECT_EQ(description.Weight, c.Weight);
		EXPECT_EQ(description.Slant, c.Slant);
		EXPECT_EQ(description.Underline, c.Underline);
		EXPECT_EQ(!problems.empty(), c.Damaged) << problems.c_str();
	}
}

TEST(FontDescription, DescriptionsOfOneFontShareTheirKey)
{
	core::stringc problems;
	auto key = [&problems](const c8* stored) { return std::string(D::parse(stored, problems).makeKey().c_str()); };
	const std::string arial = key("#fnt_10;Default;Arial;Normal;Normal;False");
	// Spelling, the character set and sizes that round to the same pixels name the same font.
	EXPECT_EQ(key(" #fnt_10 ; ANSI ;ARIAL;normal;Regular;false"), arial);
	EXPECT_EQ(key("#fnt_9.9;Default;Arial;Normal;Normal;False"), arial);
	for (const c8* other : { "#fnt_11;Default;Arial;Normal;Normal;False", "#fnt_10;Default;Arial Black;Normal;Normal;False",
			 "#fnt_10;Default;Arial;Bold;Normal;False", "#fnt_10;Default;Arial;Normal;Italic;False",
			 "#fnt_10;Default;Arial;Normal;Oblique;False", "#fnt_10;Default;Arial;Normal;Normal;True" })
		EXPECT_NE(key(other), arial) << other;
}
