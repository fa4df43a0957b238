#ifndef HX_C_HX_ACTION_PLAY_SOUND_H
#define HX_C_HX_ACTION_PLAY_SOUND_H

#include "actions/IHXAction.h"
#include "actions/SHXNodeReference.h"
#include "sound/ISoundEngine.h"

#include <irrString.h>
#include <vector3d.h>

//! Plays a sound file in 2D, or in 3D at a position taken once, possibly relative to a node.
class CHXActionPlaySound : public IHXAction
{
public:
	//! Grabs the sound engine (may be null: the action then does nothing).
	explicit CHXActionPlaySound(ondix::ISoundEngine* soundEngine);
	~CHXActionPlaySound() override;

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override { RelativeNode.replaceSceneNodeId(oldId, newId); }
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! The node the position is relative to: the current node, a node by id, or none (-1).
	SHXNodeReference RelativeNode;
	irr::core::vector3df Position;
	irr::f32 MinDistance = 100.0f;
	//! The engine's default when 0 or less.
	irr::f32 MaxDistance = -1.0f;
	bool Looped = false;
	irr::f32 Volume = 1.0f;
	bool PlayAs2D = true;
	irr::core::stringc FileName;

private:
	ondix::ISoundEngine* SoundEngine;
};

#endif
