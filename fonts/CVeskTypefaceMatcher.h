#ifndef HX_C_VESK_TYPEFACE_MATCHER_H
#define HX_C_VESK_TYPEFACE_MATCHER_H

#include "fonts/SVeskFontDescription.h"
#include "fonts/SVeskTypefaceFile.h"

struct _FcPattern;
struct _FcFontSet;

//! Finds typefaces for a font description through fontconfig: the one that stands for the
//! description's face, and for a character that face lacks, the best one that has it. Face
//! names common on other desktops are also asked for as the free families that share their
//! metrics (Arial as Liberation Sans, …), so text keeps the width its author saw.
class CVeskTypefaceMatcher
{
public:
	explicit CVeskTypefaceMatcher(const SVeskFontDescription& description);
	~CVeskTypefaceMatcher();

	//! Adds the typefaces in folder to those every matcher of this process finds, ahead of
	//! none: the desktop's own still win where they match as well. False when the folder does
	//! not exist or fontconfig cannot read it.
	static bool addFolder(const irr::c8* folder);

	//! The typeface that best matches the description; false when fontconfig has none.
	bool findBest(SVeskTypefaceFile& typeface) const;

	//! The best typeface that has the character, searched from position from of the sorted
	//! list on; from then lies behind it, so that a typeface that cannot be opened can be
	//! passed over. False when none has the character. The list is sorted when first asked.
	bool findCovering(irr::u32 character, irr::u32& from, SVeskTypefaceFile& typeface);

private:
	CVeskTypefaceMatcher(const CVeskTypefaceMatcher&) = delete;
	CVeskTypefaceMatcher& operator=(const CVeskTypefaceMatcher&) = delete;

	_FcPattern* Pattern;
	_FcFontSet* Sorted;
	bool SortAsked;
};

#endif
