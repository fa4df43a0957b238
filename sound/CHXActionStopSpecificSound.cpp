/*
 * Stops the sounds of one file through the grabbed sound engine, finding them by file name. The
 * file name is the action's only field, kept in both the attributes and the binary form.
 */
#include "sound/CHXActionStopSpecificSound.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "sound/veskSoundFileAttribute.h"

#include <IAttributes.h>

using namespace irr;

CHXActionStopSpecificSound::CHXActionStopSpecificSound(ondix::ISoundEngine* soundEngine) : SoundEngine(soundEngine)
{
	if (SoundEngine)
		SoundEngine->grab();
}

CHXActionStopSpecificSound::~CHXActionStopSpecificSound()
{
	if (SoundEngine)
		SoundEngine->drop();
}

s32 CHXActionStopSpecificSound::getType() const
{
	return EHAT_STOP_SPECIFIC_SOUND;
}

IHXAction* CHXActionStopSpecificSound::clone() const
{
	// The copy grabs the engine itself, so each action drops its own reference.
	CHXActionStopSpecificSound* copy = new CHXActionStopSpecificSound(SoundEngine);
	copy->FileName = FileName;
	return copy;
}

void CHXActionStopSpecificSound::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager || !SoundEngine || FileName.empty())
		return;
	// When the engine has no source for that name, nothing is stopped.
	if (ondix::ISoundSource* source = SoundEngine->findSource(FileName.c_str(), false))
		SoundEngine->stopSource(source);
}

void CHXActionStopSpecificSound::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	addSoundFileAttribute(out, FileName, SoundEngine);
}

void CHXActionStopSpecificSound::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("SoundFileName"))
		FileName = in->getAttributeAsString("SoundFileName");
}

void CHXActionStopSpecificSound::writeBinary(CVeskSerializer* writer)
{
	// A leading int, always 0, comes before the file name, and readBinary reads and ignores it.
	// The name therefore follows one int, as in the play-sound layout.
	writer->writeInt(0);
	writer->writeFileName(FileName);
}

void CHXActionStopSpecificSound::readBinary(CVeskDeserializer* reader)
{
	reader->readInt();
	FileName = reader->readFileName();
}
