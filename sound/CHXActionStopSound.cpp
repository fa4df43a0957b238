/*
 * When executed with mode 0, stops every sound of the grabbed engine; other modes do nothing. The
 * mode is the action's only stored field.
 */
#include "sound/CHXActionStopSound.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

using namespace irr;

CHXActionStopSound::CHXActionStopSound(ondix::ISoundEngine* soundEngine) : SoundEngine(soundEngine)
{
	if (SoundEngine)
		SoundEngine->grab();
}

CHXActionStopSound::~CHXActionStopSound()
{
	if (SoundEngine)
		SoundEngine->drop();
}

s32 CHXActionStopSound::getType() const
{
	return EHAT_STOP_SOUND;
}

IHXAction* CHXActionStopSound::clone() const
{
	CHXActionStopSound* copy = new CHXActionStopSound(SoundEngine);
	copy->Mode = Mode;
	return copy;
}

void CHXActionStopSound::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	// As in the other sound actions, nothing happens without a current node and a scene manager,
	// even though neither is used here.
	if (currentNode && sceneManager && SoundEngine && Mode == 0)
		SoundEngine->stopEverything();
}

void CHXActionStopSound::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(Mode);
}

void CHXActionStopSound::readBinary(CVeskDeserializer* reader)
{
	Mode = reader->readInt();
}
