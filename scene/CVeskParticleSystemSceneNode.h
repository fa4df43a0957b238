#ifndef HX_C_VESK_PARTICLE_SYSTEM_SCENE_NODE_H
#define HX_C_VESK_PARTICLE_SYSTEM_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "scene/SVeskParticleSettings.h"

#include <ISceneNode.h>
#include <SMeshBuffer.h>
#include <SParticle.h>
#include <irrArray.h>

//! A self-contained emitter: particles leave a box around the node along a direction with a
//! random spread, live in world coordinates, may fade, fall and grow, and are drawn as quads
//! facing the camera in one draw call.
class CVeskParticleSystemSceneNode : public irr::scene::ISceneNode, public IVeskSerializationSupport
{
public:
	CVeskParticleSystemSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));
	~CVeskParticleSystemSceneNode() override;

	void OnAnimate(irr::u32 timeMs) override;
	void OnRegisterSceneNode() override;
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Buffer->BoundingBox; }
	irr::video::SMaterial& getMaterial(irr::u32 index) override { return Buffer->Material; }
	irr::u32 getMaterialCount() const override { return 1; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	SVeskParticleSettings& getSettings() { return Settings; }
	irr::u32 getParticleCount() const { return Particles.size() - FirstLiving; }
	//! Living particle i, the oldest first.
	const irr::scene::SParticle& getParticle(irr::u32 i) const { return Particles[FirstLiving + i]; }
	//! The quads of the living particles as the last render filled them, four vertices each.
	const irr::scene::SMeshBuffer* getDrawnBuffer() const { return Buffer; }

	//! Emits, applies the effects and moves the particles up to timeMs: what registering does
	//! each frame with the time of the frame's animation.
	void animate(irr::u32 timeMs);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	enum
	{
		FLAG_FADE_OUT = 1,
		FLAG_GRAVITY = 2,
		FLAG_CHANGE_SCALE = 4
	};

	//! The engine's minimal standard generator (non-negative numbers), one sequence per node.
	irr::s32 random();
	//! random() mod range, 0 when the range is empty or negative.
	irr::s32 randomBelow(irr::s64 range);

	void emit(irr::u32 now, irr::u32 elapsed);
	void emitOne(irr::u32 now, const irr::core::vector3df& direction, bool zeroArea, irr::f32 diagonal);
	//! Applies the effects to the living particles, moves them and bounds them; the dead leave.
	void advance(irr::u32 now, irr::u32 elapsed);
	//! The quads of the living particles, facing the camera; brightened: for a material that draws
	//! four times texture × colour.
	void fillBuffer(const irr::core::matrix4& view, bool brightened);

	SVeskParticleSettings Settings;
	//! The particles from FirstLiving on live; those before it died and wait to be shed.
	irr::core::array<irr::scene::SParticle> Particles;
	irr::u32 FirstLiving;
	irr::scene::SMeshBuffer* Buffer;
	irr::u32 AnimationTime;
	irr::u32 LastEmitTime;
	//! Milliseconds not yet turned into particles.
	irr::f32 EmitAccumulator;
	irr::s32 RandomState;
	//! The normal of the buffer's vertices as the last frame left them.
	irr::core::vector3df BufferNormal;
};

#endif
