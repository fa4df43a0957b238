/*
 * Implements a scene node that plays a sound file at its position, or unpositioned when PlayAs2D
 * is set, following a play mode: once, looping, or again after random pauses. OnAnimate drives it
 * every frame: a playing sound follows the node, then the mode's helper starts a new sound when
 * one is due. Sounds start paused with a kept handle, so volume and distances are set before they
 * are heard; CurrentSound holds that handle until stopSound drops it. The attribute and binary
 * forms carry the same settings, and a change of file, mode or 2D flag restarts playback.
 */
#include "sound/CVesk3DSoundSceneNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "sound/veskSoundFileAttribute.h"

#include <IAttributes.h>

#include <cmath>
#include <cstdlib>

using namespace irr;

namespace
{

// Indexed by PlayMode; the trailing null ends the list for the enumeration attribute calls.
const c8* const PLAY_MODE_NAMES[] = { "nothing", "random", "looping", "play_once", 0 };

} // end anonymous namespace

CVesk3DSoundSceneNode::CVesk3DSoundSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	ondix::ISoundEngine* soundEngine, const core::vector3df& position)
	: scene::ISceneNode(parent, sceneManager, id, position), Box(-2.5f, -2.5f, -2.5f, 2.5f, 2.5f, 2.5f),
	  SoundEngine(soundEngine)
{
	if (SoundEngine)
		SoundEngine->grab();
	setAutomaticCulling(scene::EAC_OFF);
}

CVesk3DSoundSceneNode::~CVesk3DSoundSceneNode()
{
	// The sound is stopped while the engine is still held.
	stopSound();
	if (SoundEngine)
		SoundEngine->drop();
}

scene::ESCENE_NODE_TYPE CVesk3DSoundSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_3D_SOUND);
}

void CVesk3DSoundSceneNode::stopSound()
{
	if (!CurrentSound)
		return;
	CurrentSound->stop();
	CurrentSound->drop();
	CurrentSound = 0;
}

void CVesk3DSoundSceneNode::remove()
{
	stopSound();
	// Stopping first means a removed node is not heard, even while something else still holds it.
	scene::ISceneNode::remove();
}

ondix::ISound* CVesk3DSoundSceneNode::startPaused(bool looped)
{
	if (!SoundEngine || FileName.empty())
		return 0;
	// The arguments are looped, start paused and keep the handle, so play can adjust the sound
	// before unpausing it.
	if (PlayAs2D)
		return SoundEngine->startSound(FileName.c_str(), looped, true, true);
	return SoundEngine->startSoundAt(FileName.c_str(), getAbsolutePosition(), looped, true, true);
}

void CVesk3DSoundSceneNode::applyDistances(ondix::ISound* sound) const
{
	// A non-positive value leaves the default of the sound's source.
	if (Radius > 0.0f)
		sound->setMinDistance(Radius);
	if (MaxDistance > 0.0f)
		sound->setMaxDistance(MaxDistance);
}

void CVesk3DSoundSceneNode::OnAnimate(u32 timeMs)
{
	scene::ISceneNode::OnAnimate(timeMs);
	endNodeAnimation(timeMs);
}

void CVesk3DSoundSceneNode::endNodeAnimation(u32 timeMs)
{
	if (CurrentSound && !PlayAs2D)
		CurrentSound->setPosition(getAbsolutePosition());
	switch (PlayMode)
	{
	case EPM_PLAY_ONCE: playOnce(); break;
	case EPM_LOOPING: playLooping(); break;
	case EPM_RANDOM: playAtRandom(timeMs); break;
	default: break;
	}
}

bool CVesk3DSoundSceneNode::play(bool looped)
{
	CurrentSound = startPaused(looped);
	// A file that cannot be played is not tried again every frame.
	if (!CurrentSound)
	{
		// Setting the mode to nothing stops every mode from retrying until the attributes set a
		// mode again.
		PlayMode = EPM_NOTHING;
		return false;
	}
	CurrentSound->setVolume(Volume);
	if (!PlayAs2D)
		applyDistances(CurrentSound);
	CurrentSound->setIsPaused(false);
	return true;
}

void CVesk3DSoundSceneNode::playOnce()
{
	// PlayedCount keeps a one-shot sound to a single play, until deserializing resets it.
	if (PlayedCount == 0 && play(false))
		++PlayedCount;
}

void CVesk3DSoundSceneNode::playLooping()
{
	// A looping sound keeps playing, so it is started only when there is none.
	if (!CurrentSound && !FileName.empty())
		play(true);
}

void CVesk3DSoundSceneNode::playAtRandom(u32 now)
{
	if (CurrentSound)
	{
		if (!CurrentSound->isFinished())
			return;
		CurrentSound->drop();
		CurrentSound = 0;
		// With intervals of 1,000 and 5,000 ms the spread is 4,000, so the next start comes 1,000
		// to 4,999 ms later; equal intervals still give a spread of 2.
		const s32 spread = MaxIntervalMs - MinIntervalMs > 2 ? MaxIntervalMs - MinIntervalMs : 2;
		NextRandomTime = now + u32(MinIntervalMs) + u32(std::rand() % spread);
		return;
	}
	// A NextRandomTime of 0 plays at once. The signed difference survives the wrap of the u32
	// clock: with now 5 and next 0xFFFFFFF0 it is 21, so the sound is due.
	if ((NextRandomTime == 0 || s32(now - NextRandomTime) >= 0) && !FileName.empty())
		play(false);
}

scene::ISceneNode* CVesk3DSoundSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	// The constructor grabs the engine again; CurrentSound and PlayedCount are not copied, so the
	// clone starts playback afresh.
	CVesk3DSoundSceneNode* node = new CVesk3DSoundSceneNode(newParent, newManager, ID, SoundEngine);
	node->cloneMembers(this, newManager);
	node->FileName = FileName;
	node->Radius = Radius;
	node->MaxDistance = MaxDistance;
	node->Box = Box;
	node->PlayMode = PlayMode;
	node->NextRandomTime = NextRandomTime;
	node->Reserved = Reserved;
	node->MinIntervalMs = MinIntervalMs;
	node->MaxIntervalMs = MaxIntervalMs;
	node->PlayAs2D = PlayAs2D;
	node->Volume = Volume;
	// With a parent, the parent holds the node, so the reference from new is dropped; without one,
	// the caller owns it.
	if (newParent)
		node->drop();
	return node;
}

void CVesk3DSoundSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	scene::ISceneNode::serializeAttributes(out, options);
	addSoundFileAttribute(out, FileName, SoundEngine);
	// Stored as a percentage: 0.75 is written as 75, and deserializing divides it again and clamps
	// it.
	out->addInt("Volume", s32(Volume * 100.0f));
	// A PlayMode outside the names is written as an empty name.
	out->addEnum("PlayMode", PlayMode >= 0 && PlayMode < EPM_COUNT ? PLAY_MODE_NAMES[PlayMode] : "", PLAY_MODE_NAMES);
	out->addBool("PlayAs2D", PlayAs2D);
	if (!PlayAs2D)
		out->addFloat("3DRadius", Radius);
	if (PlayMode == EPM_RANDOM)
	{
		out->addInt("MinTimeMsInterval", MinIntervalMs);
		out->addInt("MaxTimeMsInterval", MaxIntervalMs);
	}
}

void CVesk3DSoundSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	scene::ISceneNode::deserializeAttributes(in, options);
	const core::stringc oldFileName = FileName;
	const s32 oldPlayMode = PlayMode;
	const bool oldPlayAs2D = PlayAs2D;
	const f32 oldVolume = Volume;
	if (in->existsAttribute("SoundFileName"))
		FileName = in->getAttributeAsString("SoundFileName");
	if (in->existsAttribute("PlayMode"))
	{
		const s32 mode = in->getAttributeAsEnumeration("PlayMode", PLAY_MODE_NAMES);
		// An unknown name gives a negative value, which leaves the mode as it was.
		if (mode >= 0)
			PlayMode = mode;
	}
	if (in->existsAttribute("PlayAs2D"))
		PlayAs2D = in->getAttributeAsBool("PlayAs2D");
	if (in->existsAttribute("Volume"))
		Volume = core::clamp(in->getAttributeAsInt("Volume") / 100.0f, 0.0f, 1.0f);
	if (!PlayAs2D && in->existsAttribute("3DRadius"))
	{
		Radius = in->getAttributeAsFloat("3DRadius");
		// Reading a radius also sets the maximum distance to 10,000,000.
		MaxDistance = 10000000.0f;
		if (CurrentSound)
			applyDistances(CurrentSound);
	}
	if (in->existsAttribute("MinTimeMsInterval"))
		MinIntervalMs = in->getAttributeAsInt("MinTimeMsInterval");
	if (in->existsAttribute("MaxTimeMsInterval"))
		MaxIntervalMs = in->getAttributeAsInt("MaxTimeMsInterval");
	// The volume is updated in place; it needs no restart.
	if (CurrentSound && std::fabs(Volume - oldVolume) > 1e-6f)
		CurrentSound->setVolume(Volume);
	// These three settings decide which sound plays, so a change to any of them stops the sound
	// and resets both counters, letting the mode start again.
	if (PlayMode != oldPlayMode || FileName != oldFileName || PlayAs2D != oldPlayAs2D)
	{
		stopSound();
		PlayedCount = 0;
		NextRandomTime = 0;
	}
}

void CVesk3DSoundSceneNode::writeBinary(CVeskSerializer* writer)
{
	// readBinary must read the fields in exactly this order, including MaxIntervalMs before
	// MinIntervalMs and the trailing 0 that it reads and discards.
	writer->writeBox(Box);
	writer->writeFileName(FileName);
	writer->writeFloat(Radius);
	writer->writeFloat(MaxDistance);
	writer->writeInt(PlayMode);
	writer->writeBool(Reserved);
	writer->writeInt(MaxIntervalMs);
	writer->writeInt(MinIntervalMs);
	writer->writeFloat(Volume);
	writer->writeBool(PlayAs2D);
	writer->writeInt(0);
}

void CVesk3DSoundSceneNode::readBinary(CVeskDeserializer* reader)
{
	Box = reader->readBox();
	FileName = reader->readFileName();
	Radius = reader->readFloat();
	MaxDistance = reader->readFloat();
	PlayMode = reader->readInt();
	Reserved = reader->readBool();
	MaxIntervalMs = reader->readInt();
	MinIntervalMs = reader->readInt();
	Volume = reader->readFloat();
	PlayAs2D = reader->readBool();
	reader->readInt();
}
