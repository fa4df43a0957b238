/*
 * Builds the SoundFileName editor attribute, offering the engine's source names when an engine is
 * given.
 */
#include "sound/veskSoundFileAttribute.h"

#include <irrArray.h>

using namespace irr;

void addSoundFileAttribute(io::IAttributes* out, const core::stringc& fileName, ondix::ISoundEngine* soundEngine)
{
	const c8* const name = "SoundFileName";
	if (!soundEngine)
	{
		out->addString(name, fileName.c_str());
		return;
	}
	core::array<const c8*> literals;
	bool listed = false;
	for (s32 i = 0; i < soundEngine->sourceCount(); ++i)
	{
		const c8* sourceName = soundEngine->sourceAt(i)->getName();
		// Comparing a stringc with a c8 pointer compares the text.
		listed = listed || fileName == sourceName;
		literals.push_back(sourceName);
	}
	literals.push_back("");
	if (!listed)
		literals.push_back("<select>");
	// The null pointer ends the list that addEnum reads; the entries point at the sources' own
	// names.
	literals.push_back(0);
	out->addEnum(name, fileName.c_str(), literals.pointer());
}
