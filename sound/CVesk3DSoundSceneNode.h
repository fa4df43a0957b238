#ifndef HX_C_VESK_3D_SOUND_SCENE_NODE_H
#define HX_C_VESK_3D_SOUND_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "render/IVeskNodeAnimationSteps.h"
#include "sound/ISoundEngine.h"

#include <ISceneNode.h>

//! Plays one sound file of the document, in 2D or following the node in 3D: looping, once,
//! or again and again after random pauses. Draws nothing in the player.
class CVesk3DSoundSceneNode : public irr::scene::ISceneNode, public IVeskSerializationSupport,
	public IVeskNodeAnimationSteps
{
public:
	enum EPlayMode
	{
		EPM_NOTHING = 0,
		EPM_RANDOM,
		EPM_LOOPING,
		EPM_PLAY_ONCE,
		EPM_COUNT
	};

	//! Grabs the sound engine, which may be null: the node then stays silent.
	CVesk3DSoundSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		ondix::ISoundEngine* soundEngine, const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));
	~CVesk3DSoundSceneNode() override;

	void OnAnimate(irr::u32 timeMs) override;
	//! The sound follows the node's animated position, and starts as its play mode says.
	void endNodeAnimation(irr::u32 timeMs) override;
	void render() override {}
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;
	//! The sound stops when the node leaves its scene.
	void remove() override;

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	ondix::ISound* getCurrentSound() const { return CurrentSound; }

	irr::core::stringc FileName;
	irr::s32 PlayMode = EPM_LOOPING;
	bool PlayAs2D = false;
	irr::f32 Volume = 1.0f;
	//! The minimum distance of the sound, used when above 0.
	irr::f32 Radius = 100.0f;
	//! Used when above 0.
	irr::f32 MaxDistance = -1.0f;
	irr::s32 MinIntervalMs = 1000;
	irr::s32 MaxIntervalMs = 5000;
	bool Reserved = false;

private:
	void stopSound();
	//! The file started paused with its handle kept, or null.
	ondix::ISound* startPaused(bool looped);
	void applyDistances(ondix::ISound* sound) const;
	//! Plays the file as the current sound with the node's volume and distances; without a
	//! sound, the node falls silent for good (mode "nothing").
	bool play(bool looped);
	void playOnce();
	void playLooping();
	void playAtRandom(irr::u32 now);

	irr::core::aabbox3df Box;
	ondix::ISoundEngine* SoundEngine;
	ondix::ISound* CurrentSound = 0;
	irr::s32 PlayedCount = 0;
	irr::u32 NextRandomTime = 0;
};

#endif
