/*
 * Builds one fontconfig pattern per description in the constructor and answers two questions with
 * it. findBest asks for the single best match. findCovering walks a trimmed, sorted list of
 * matches, made on its first call and kept until destruction, for typefaces whose character set
 * holds a character. readTypeface turns each fontconfig result into a file path, face index,
 * family, OpenType weight and slant flag. When fontconfig cannot start or the pattern cannot be
 * made, Pattern stays null and both searches report nothing.
 */
#include "fonts/CVeskTypefaceMatcher.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

using namespace irr;

namespace
{

struct SMetricAlias
{
	const c8* Face;
	const c8* Family;
};

//! Faces of other desktops (in lower case) and the free family of the same metrics, or the
//! nearest in width where none has the same.
const SMetricAlias METRIC_ALIASES[] = { { "arial", "Liberation Sans" }, { "helvetica", "Liberation Sans" },
	{ "microsoft sans serif", "Liberation Sans" }, { "ms sans serif", "Liberation Sans" },
	{ "times new roman", "Liberation Serif" }, { "times", "Liberation Serif" }, { "courier new", "Liberation Mono" },
	{ "courier", "Liberation Mono" }, { "menlo", "DejaVu Sans Mono" }, { "consolas", "DejaVu Sans Mono" },
	{ "lucida console", "DejaVu Sans Mono" }, { "monaco", "DejaVu Sans Mono" }, { "verdana", "DejaVu Sans" },
	{ "tahoma", "DejaVu Sans" }, { "segoe ui", "DejaVu Sans" }, { "lucida grande", "DejaVu Sans" },
	{ "georgia", "DejaVu Serif" } };

// Compares the whole name without regard to case; null when the face has no alias, and then no
// extra family is asked for.
const c8* findMetricAlias(const core::stringc& face)
{
	core::stringc lower = face;
	lower.make_lower();
	for (const SMetricAlias& alias : METRIC_ALIASES)
		if (lower == alias.Face)
			return alias.Family;
	return 0;
}

//! Fontconfig reads its configuration and font lists once per process.
bool initialiseFontconfig()
{
	// A function-local static is initialised once, so FcInit runs only on the first call and a
	// failure is remembered as well.
	static const bool initialised = FcInit() == FcTrue;
	return initialised;
}

int slantOf(SVeskFontDescription::E_SLANT slant)
{
	switch (slant)
	{
	case SVeskFontDescription::ES_ITALIC: return FC_SLANT_ITALIC;
	case SVeskFontDescription::ES_OBLIQUE: return FC_SLANT_OBLIQUE;
	default: return FC_SLANT_ROMAN;
	}
}

bool readTypeface(FcPattern* font, SVeskTypefaceFile& typeface)
{
	FcChar8* path = 0;
	// Without a file path the result cannot be opened, so it is rejected.
	if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path)
		return false;
	typeface.Path = reinterpret_cast<const c8*>(path);
	int index = 0;
	typeface.Index = FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
	FcChar8* family = 0;
	typeface.Family = FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family
		? reinterpret_cast<const c8*>(family) : "";
	// Weight and slant keep these defaults when the font does not state them.
	int weight = FC_WEIGHT_REGULAR;
	FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
	// Converting from fontconfig's weight scale lets SVeskTypeface compare it with
	// SVeskFontDescription::BOLD_WEIGHT.
	typeface.Weight = u32(FcWeightToOpenType(weight));
	int slant = FC_SLANT_ROMAN;
	FcPatternGetInteger(font, FC_SLANT, 0, &slant);
	// Italic and oblique both count as slanted.
	typeface.Slanted = slant != FC_SLANT_ROMAN;
	return true;
}

} // end anonymous namespace

bool CVeskTypefaceMatcher::addFolder(const c8* folder)
{
	struct stat status;
	// The folder must exist as a directory before fontconfig is started and asked.
	if (!folder || stat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || !initialiseFontconfig())
		return false;
	// A null configuration means fontconfig's current one, which the matchers' searches also use.
	return FcConfigAppFontAddDir(0, reinterpret_cast<const FcChar8*>(folder)) == FcTrue;
}

CVeskTypefaceMatcher::CVeskTypefaceMatcher(const SVeskFontDescription& description)
	: Pattern(0), Sorted(0), SortAsked(false)
{
	if (!initialiseFontconfig())
		return;
	Pattern = FcPatternCreate();
	if (!Pattern)
		return;
	const FcChar8* face = reinterpret_cast<const FcChar8*>(description.Face.c_str());
	FcPatternAddString(Pattern, FC_FAMILY, face);
	// After the face itself, so that a desktop that has the face uses it.
	if (const c8* alias = findMetricAlias(description.Face))
		FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alias));
	FcPatternAddInteger(Pattern, FC_WEIGHT, FcWeightFromOpenType(int(description.Weight)));
	FcPatternAddInteger(Pattern, FC_SLANT, slantOf(description.Slant));
	FcPatternAddDouble(Pattern, FC_PIXEL_SIZE, f64(description.PixelSize));
	// Glyphs are drawn from outlines at any size.
	FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
	// Configuration and default substitutions fill in what the pattern leaves open, which
	// fontconfig needs before matching or sorting.
	FcConfigSubstitute(0, Pattern, FcMatchPattern);
	FcDefaultSubstitute(Pattern);
}

CVeskTypefaceMatcher::~CVeskTypefaceMatcher()
{
	if (Sorted)
		FcFontSetDestroy(Sorted);
	if (Pattern)
		FcPatternDestroy(Pattern);
}

bool CVeskTypefaceMatcher::findBest(SVeskTypefaceFile& typeface) const
{
	if (!Pattern)
		return false;
	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch(0, Pattern, &result);
	if (!match)
		return false;
	const bool found = readTypeface(match, typeface);
	FcPatternDestroy(match);
	return found;
}

bool CVeskTypefaceMatcher::findCovering(u32 character, u32& from, SVeskTypefaceFile& typeface)
{
	if (!Pattern)
		return false;
	if (!SortAsked)
	{
		// Set before sorting, so a sort that fails is not tried again.
		SortAsked = true;
		FcResult result = FcResultNoMatch;
		// Trimmed: a typeface that adds no character to those before it is left out.
		Sorted = FcFontSort(0, Pattern, FcTrue, 0, &result);
	}
	if (!Sorted)
		return false;
	for (u32 i = from; i < u32(Sorted->nfont); ++i)
	{
		FcCharSet* characters = 0;
		if (FcPatternGetCharSet(Sorted->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch
			|| !FcCharSetHasChar(characters, character))
			continue;
		// from moves past this typeface before it is read, so a caller that cannot open it resumes
		// after it.
		from = i + 1;
		if (readTypeface(Sorted->fonts[i], typeface))
			return true;
	}
	// Once the list is exhausted, later calls with this from return false at once.
	from = u32(Sorted->nfont);
	return false;
}
