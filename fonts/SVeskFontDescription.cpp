/*
 * Reads a stored font description of the form #fnt_SIZE;CHARSET;FACE;WEIGHT;STYLE;UNDERLINE and
 * writes a cache key for one. parse splits the text on semicolons and hands each field by its
 * position to a reader. A reader that cannot use its field leaves that member at its default and
 * adds a phrase to problems, and the field count is checked last. The text is read as far as it
 * goes, so a description comes back even when problems is not empty.
 */
#include "fonts/SVeskFontDescription.h"
#include "format/veskUtf8.h"

using namespace irr;

namespace
{

const c8* const PREFIX = "#fnt_";
const c8* const WHITESPACE = " \t\r\n";
const u32 FIELD_COUNT = 6;
const f64 DEFAULT_POINT_SIZE = 10;

struct SNamedWeight
{
	const c8* Name;
	u32 Weight;
};

//! Written without spaces or hyphens, in lower case.
const SNamedWeight WEIGHTS[] = { { "thin", 100 }, { "extralight", 200 }, { "ultralight", 200 }, { "light", 300 },
	{ "normal", 400 }, { "regular", 400 }, { "medium", 500 }, { "semibold", 600 }, { "demibold", 600 },
	{ "bold", 700 }, { "extrabold", 800 }, { "ultrabold", 800 }, { "heavy", 900 }, { "black", 900 } };

//! The field in lower case without whitespace and hyphens ("Semi-Bold" → "semibold").
core::stringc squeeze(const core::stringc& field)
{
	core::stringc squeezed;
	// One byte more than the field, for the terminating zero.
	squeezed.reserve(field.size() + 1);
	for (u32 i = 0; i < field.size(); ++i)
	{
		const c8 c = field[i];
		if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '-')
			squeezed.append(core::locale_lower(c));
	}
	return squeezed;
}

void addProblem(core::stringc& problems, const c8* problem)
{
	if (problems.size())
		problems += ", ";
	problems += problem;
}

//! A decimal number of points ("10", "10.5"); false for anything else. Digits beyond what a
//! size can be are still read, so a huge size reads as huge.
bool readPoints(const core::stringc& field, f64& points)
{
	// "10.5" reads 1, then 10, then the dot, then adds 0.1 times 5 for 10.5. A second dot, a sign
	// or any other character rejects the field, and so does a field with no digits at all.
	points = 0;
	bool digits = false;
	bool fraction = false;
	f64 scale = 1;
	for (u32 i = 0; i < field.size(); ++i)
	{
		const c8 c = field[i];
		if (c == '.' && !fraction)
		{
			fraction = true;
			continue;
		}
		if (c < '0' || c > '9')
			return false;
		digits = true;
		if (fraction)
			points += (scale /= 10) * (c - '0');
		else if (points < 1e9)
			points = points * 10 + (c - '0');
	}
	return digits;
}

u32 pixelsOfPoints(f64 points)
{
	// Rounds to the nearest whole pixel; a size that rounds to zero becomes one pixel.
	const u32 pixels = u32(points * SVeskFontDescription::DOTS_PER_INCH / SVeskFontDescription::POINTS_PER_INCH + 0.5);
	return pixels ? pixels : 1;
}

void readSize(const core::stringc& field, SVeskFontDescription& description, core::stringc& problems)
{
	f64 points = DEFAULT_POINT_SIZE;
	// Zero points and unreadable text fall back to the default size.
	if (!readPoints(field, points) || points <= 0)
	{
		addProblem(problems, "the size is no positive number");
		points = DEFAULT_POINT_SIZE;
	}
	else if (points > SVeskFontDescription::LARGEST_POINT_SIZE)
	{
		addProblem(problems, "the size is larger than 400 points");
		points = SVeskFontDescription::LARGEST_POINT_SIZE;
	}
	description.PixelSize = pixelsOfPoints(points);
}

bool isPrintable(const core::stringc& text)
{
	for (u32 i = 0; i < text.size(); ++i)
		if (u8(text[i]) < 0x20 || text[i] == 0x7F)
			return false;
	return true;
}

void readFace(const core::stringc& field, SVeskFontDescription& description, core::stringc& problems)
{
	// On any problem the description keeps its default face.
	if (field.empty())
		addProblem(problems, "the face is empty");
	else if (field.size() > SVeskFontDescription::LONGEST_FACE_NAME)
		addProblem(problems, "the face name is too long");
	else if (!isPrintable(field) || !isValidVeskUtf8(field))
		addProblem(problems, "the face name is no text");
	else
		description.Face = field;
}

void readWeight(const core::stringc& field, SVeskFontDescription& description, core::stringc& problems)
{
	// Squeezing lets "Semi Bold", "semi-bold" and "SEMIBOLD" all match "semibold".
	const core::stringc name = squeeze(field);
	for (const SNamedWeight& weight : WEIGHTS)
		if (name == weight.Name)
		{
			description.Weight = weight.Weight;
			return;
		}
	addProblem(problems, "the weight is unknown");
}

void readStyle(const core::stringc& field, SVeskFontDescription& description, core::stringc& problems)
{
	const core::stringc name = squeeze(field);
	if (name == "normal" || name == "regular" || name == "roman")
		description.Slant = SVeskFontDescription::ES_UPRIGHT;
	else if (name == "italic")
		description.Slant = SVeskFontDescription::ES_ITALIC;
	else if (name == "oblique")
		description.Slant = SVeskFontDescription::ES_OBLIQUE;
	else
		addProblem(problems, "the style is unknown");
}

void readUnderline(const core::stringc& field, SVeskFontDescription& description, core::stringc& problems)
{
	const core::stringc name = squeeze(field);
	if (name == "true" || name == "yes" || name == "1")
		description.Underline = true;
	else if (name == "false" || name == "no" || name == "0")
		description.Underline = false;
	else
		addProblem(problems, "the underline switch is neither true nor false");
}

} // end anonymous namespace

SVeskFontDescription SVeskFontDescription::parse(const c8* stored, core::stringc& problems)
{
	SVeskFontDescription description;
	// problems is cleared first, so it holds only what this call found.
	problems = "";
	core::stringc text(stored ? stored : "");
	text.trim(WHITESPACE);
	const u32 prefixLength = core::stringc(PREFIX).size();
	if (text.equalsn(PREFIX, prefixLength))
		text = text.subString(prefixLength, text.size() - prefixLength);
	else
		addProblem(problems, "it does not begin with #fnt_");

	// SIZE;CHARSET;FACE;WEIGHT;STYLE;UNDERLINE. The character set chooses nothing here:
	// fontconfig finds a typeface for each character the text holds.
	u32 field = 0;
	s32 begin = 0;
	// Because of <=, a trailing ';' still yields an empty last field:
	// "10;0;Arial;bold;italic;false;" counts seven fields, and an empty text counts one.
	while (begin <= s32(text.size()))
	{
		s32 end = text.findNext(';', u32(begin));
		if (end < 0)
			end = s32(text.size());
		core::stringc value = text.subString(u32(begin), end - begin);
		value.trim(WHITESPACE);
		// Field 1, the character set, is counted but not read, and fields past the sixth are only
		// counted.
		switch (field++)
		{
		case 0: readSize(value, description, problems); break;
		case 2: readFace(value, description, problems); break;
		case 3: readWeight(value, description, problems); break;
		case 4: readStyle(value, description, problems); break;
		case 5: readUnderline(value, description, problems); break;
		default: break;
		}
		begin = end + 1;
	}
	if (field < FIELD_COUNT)
		addProblem(problems, "fields are missing");
	else if (field > FIELD_COUNT)
		addProblem(problems, "it has more fields than six");
	return description;
}

core::stringc SVeskFontDescription::makeKey() const
{
	// The key holds the lower-cased face and the pixel size rather than points, so "Arial" and
	// "arial", or two point sizes that round to one pixel size, share a key.
	core::stringc face = Face;
	face.make_lower();
	core::stringc key = face;
	key += ";";
	key += core::stringc(PixelSize);
	key += ";";
	key += core::stringc(Weight);
	key += ";";
	key += core::stringc(s32(Slant));
	key += Underline ? ";u" : ";-";
	return key;
}
