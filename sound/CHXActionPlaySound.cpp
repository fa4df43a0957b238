/*
 * An action that plays one sound file through a grabbed sound engine. execute starts the sound,
 * sets its volume and, for 3D, its distances, then unpauses it and drops its reference. Attributes
 * and the binary form carry the same fields. Volume goes into attributes as a percentage, and
 * MaxDistance is written only in the binary form.
 */
#include "sound/CHXActionPlaySound.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "sound/veskSoundFileAttribute.h"

#include <IAttributes.h>
#include <ISceneManager.h>

using namespace irr;

CHXActionPlaySound::CHXActionPlaySound(ondix::ISoundEngine* soundEngine) : SoundEngine(soundEngine)
{
	if (SoundEngine)
		SoundEngine->grab();
}

CHXActionPlaySound::~CHXActionPlaySound()
{
	if (SoundEngine)
		SoundEngine->drop();
}

s32 CHXActionPlaySound::getType() const
{
	return EHAT_PLAY_SOUND;
}

IHXAction* CHXActionPlaySound::clone() const
{
	// The copy grabs the same engine in its constructor, so each action drops its own reference.
	CHXActionPlaySound* copy = new CHXActionPlaySound(SoundEngine);
	copy->RelativeNode = RelativeNode;
	copy->Position = Position;
	copy->MinDistance = MinDistance;
	copy->MaxDistance = MaxDistance;
	copy->Looped = Looped;
	copy->Volume = Volume;
	copy->PlayAs2D = PlayAs2D;
	copy->FileName = FileName;
	return copy;
}

void CHXActionPlaySound::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager || !SoundEngine || FileName.empty())
		return;
	ondix::ISound* sound;
	if (PlayAs2D)
		sound = SoundEngine->startSound(FileName.c_str(), Looped, true, true);
	else
	{
		// The position is taken now: the sound does not follow the node.
		core::vector3df position = Position;
		// Without a resolved node, Position is absolute; with one, it is an offset from the node.
		// So (0,2,0) over a node at (10,0,5) plays at (10,2,5).
		if (scene::ISceneNode* base = RelativeNode.resolve(currentNode, sceneManager))
			position += base->getAbsolutePosition();
		sound = SoundEngine->startSoundAt(FileName.c_str(), position, Looped, true, true);
	}
	if (!sound)
		return;
	sound->setVolume(Volume);
	if (!PlayAs2D)
	{
		// A value of zero or less keeps the engine's own distance; the default MinDistance of 100
		// is set.
		if (MinDistance > 0.0f)
			sound->setMinDistance(MinDistance);
		if (MaxDistance > 0.0f)
			sound->setMaxDistance(MaxDistance);
	}
	// Unpausing only after volume and distances are set lets them apply from the start. The drop
	// then gives back the reference that the start call handed over.
	sound->setIsPaused(false);
	sound->drop();
}

void CHXActionPlaySound::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	addSoundFileAttribute(out, FileName, SoundEngine);
	// 0.75 is written as 75; the cast truncates, so 0.555 gives 55.
	out->addInt("Volume", s32(Volume * 100.0f));
	out->addBool("Looped", Looped);
	out->addBool("PlayAs2D", PlayAs2D);
	// A 2D sound writes no radius, position or node. Reading such attributes leaves those fields
	// as they were.
	if (PlayAs2D)
		return;
	out->addFloat("3DRadius", MinDistance);
	out->addVector3d("3DPosition", Position);
	const bool relative = RelativeNode.UseCurrentNode || RelativeNode.NodeId != -1;
	out->addBool("Relative to Scene Node", relative);
	if (relative)
		RelativeNode.serializeAttribute(out, "Relative to which SceneNode", sceneManager);
}

void CHXActionPlaySound::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("SoundFileName"))
		FileName = in->getAttributeAsString("SoundFileName");
	if (in->existsAttribute("Volume"))
		Volume = core::clamp(in->getAttributeAsInt("Volume") / 100.0f, 0.0f, 1.0f);
	if (in->existsAttribute("Looped"))
		Looped = in->getAttributeAsBool("Looped");
	if (in->existsAttribute("PlayAs2D"))
		PlayAs2D = in->getAttributeAsBool("PlayAs2D");
	if (in->existsAttribute("3DRadius"))
		MinDistance = in->getAttributeAsFloat("3DRadius");
	if (in->existsAttribute("3DPosition"))
		Position = in->getAttributeAsVector3d("3DPosition");
	if (in->existsAttribute("Relative to Scene Node") && !in->getAttributeAsBool("Relative to Scene Node"))
		RelativeNode = SHXNodeReference();
	else if (in->existsAttribute("Relative to which SceneNode"))
		RelativeNode.deserializeAttribute(in, "Relative to which SceneNode", sceneManager);
}

// The order must match readBinary, because the stream itself does not mark its fields.
void CHXActionPlaySound::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(Looped ? 1 : 0);
	writer->writeFileName(FileName);
	writer->writeFloat(MinDistance);
	writer->writeFloat(MaxDistance);
	writer->writeFloat(Volume);
	writer->writeBool(PlayAs2D);
	writer->writeInt(RelativeNode.NodeId);
	writer->writeBool(RelativeNode.UseCurrentNode);
	writer->writeVector(Position);
}

void CHXActionPlaySound::readBinary(CVeskDeserializer* reader)
{
	// Only the low bit counts, so a value of 3 reads as looped.
	Looped = (reader->readInt() & 1) != 0;
	FileName = reader->readFileName();
	MinDistance = reader->readFloat();
	MaxDistance = reader->readFloat();
	Volume = reader->readFloat();
	PlayAs2D = reader->readBool();
	RelativeNode.NodeId = reader->readInt();
	RelativeNode.UseCurrentNode = reader->readBool();
	Position = reader->readVector();
}
