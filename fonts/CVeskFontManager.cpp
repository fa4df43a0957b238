/*
 * Makes and caches FreeType fonts for one video driver, keyed by the parsed description's key. A
 * text description is parsed first, and any damage is logged once before the lookup. On a miss,
 * the FreeType library is made on first need and then the font, and even a null result is stored
 * so it is not retried. Destruction detaches every font from the driver before dropping it.
 */
#include "fonts/CVeskFontManager.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/CVeskFreeTypeLibrary.h"
#include "fonts/SVeskFontDescription.h"

#include <ILogger.h>

using namespace irr;

namespace
{

//! How much of a damaged description a log line quotes.
const u32 QUOTED_LENGTH = 80;

//! The text as a log line may quote it: cut, with control bytes as '?'.
core::stringc quoted(const c8* text)
{
	core::stringc quote;
	// Stops at the terminator or after QUOTED_LENGTH bytes, so a description of 100 characters is
	// quoted as its first 80 followed by "...".
	for (u32 i = 0; text[i] && i < QUOTED_LENGTH; ++i)
		quote.append(u8(text[i]) < 0x20 || text[i] == 0x7F ? '?' : text[i]);
	if (core::stringc(text).size() > QUOTED_LENGTH)
		quote += "...";
	return quote;
}

core::stringc describe(const SVeskFontDescription& description)
{
	return core::stringc("\"") + description.Face + "\" at " + core::stringc(description.PixelSize) + " pixels";
}

} // end anonymous namespace

CVeskFontManager::CVeskFontManager(video::IVideoDriver* driver, ILogger* logger)
	: Driver(driver), Logger(logger), Library(0), LibraryAsked(false)
{
	if (Logger)
		Logger->grab();
}

CVeskFontManager::~CVeskFontManager()
{
	for (core::map<core::stringc, CVeskFreeTypeFont*>::Iterator i = Fonts.getIterator(); !i.atEnd(); i++)
		if (CVeskFreeTypeFont* font = i->getValue())
		{
			// Detaching first means a font still held elsewhere no longer touches the driver's
			// textures once the manager is gone.
			font->detachFromDriver();
			font->drop();
		}
	if (Library)
		Library->drop();
	if (Logger)
		Logger->drop();
}

CVeskFreeTypeFont* CVeskFontManager::getFont(const c8* description)
{
	core::stringc problems;
	const SVeskFontDescription parsed = SVeskFontDescription::parse(description, problems);
	if (problems.size())
		reportDamage(description ? description : "", problems);
	return getFont(parsed);
}

CVeskFreeTypeFont* CVeskFontManager::getFont(const SVeskFontDescription& description)
{
	const core::stringc key = description.makeKey();
	if (core::map<core::stringc, CVeskFreeTypeFont*>::Node* kept = Fonts.find(key))
		return kept->getValue();
	// Pruning happens before the insert, so the cache can stay above KEPT_FONTS when every kept
	// font is still held elsewhere.
	if (Fonts.size() >= KEPT_FONTS)
		letUnusedFontsGo();

	// LibraryAsked makes creation happen only once. If FreeType fails to start, Library stays null
	// and every later new key gets a null font with the "cannot start" failure.
	if (!LibraryAsked)
	{
		LibraryAsked = true;
		Library = CVeskFreeTypeLibrary::create();
	}
	core::stringc failure = "FreeType cannot start";
	CVeskFreeTypeFont* font = Library ? CVeskFreeTypeFont::create(Driver, Library, description, failure) : 0;
	// Asked again, a font without a typeface fails again; it is remembered and logged once.
	Fonts.insert(key, font);
	if (!font && Logger)
	{
		const core::stringc line = core::stringc("No typeface for the font ") + describe(description) + ": " + failure
			+ "; its text keeps the built-in font";
		Logger->log(line.c_str(), ELL_WARNING);
	}
	return font;
}

void CVeskFontManager::reportDamage(const c8* description, const core::stringc& problems)
{
	for (u32 i = 0; i < ReportedDamage.size(); ++i)
		if (ReportedDamage[i] == description)
			return;
	// Past REMEMBERED_DAMAGE entries, new damaged descriptions are not remembered, so each of them
	// is logged again on every call.
	if (ReportedDamage.size() < REMEMBERED_DAMAGE)
		ReportedDamage.push_back(description);
	if (Logger)
	{
		const core::stringc line = core::stringc("The font description \"") + quoted(description) + "\" is damaged ("
			+ problems + "); what could not be read keeps its default";
		Logger->log(line.c_str(), ELL_WARNING);
	}
}

void CVeskFontManager::letUnusedFontsGo()
{
	core::array<core::stringc> unused;
	// Keys are gathered first and removed afterwards, so the map is not changed while it is
	// iterated. A reference count of 1 is the manager's own. Null entries are removed too, so a
	// typeface that failed is tried again after pruning.
	for (core::map<core::stringc, CVeskFreeTypeFont*>::Iterator i = Fonts.getIterator(); !i.atEnd(); i++)
		if (!i->getValue() || i->getValue()->getReferenceCount() == 1)
			unused.push_back(i->getKey());
	for (u32 i = 0; i < unused.size(); ++i)
	{
		core::map<core::stringc, CVeskFreeTypeFont*>::Node* node = Fonts.find(unused[i]);
		if (node->getValue())
			node->getValue()->drop();
		Fonts.remove(node);
	}
}
