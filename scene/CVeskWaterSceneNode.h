#ifndef HX_C_VESK_WATER_SCENE_NODE_H
#define HX_C_VESK_WATER_SCENE_NODE_H

#include "render/ISceneDrawCallbacks.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/SVeskWaterSettings.h"

#include <ICameraSceneNode.h>
#include <ITimer.h>
#include <matrix4.h>

class CVeskWaterProgram;

//! A mesh whose surface mirrors the scene: the frame's pre-pass draws the registered nodes
//! again, seen from the camera mirrored at the water's plane, into a texture that the surface's
//! program shows distorted by a scrolling normal map (the first texture of the mesh's first
//! buffer) and tinted. The reflection is redrawn only as often as the camera's distance and
//! movement ask for. With the camera below the surface the screen is tinted.
class CVeskWaterSceneNode : public CVeskMeshSceneNode, public ISceneDrawCallbacks
{
public:
	CVeskWaterSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));
	~CVeskWaterSceneNode() override;

	void OnAnimate(irr::u32 timeMs) override;
	void OnRegisterSceneNode() override;
	void render() override;
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	void afterShadowPass(irr::video::IVideoDriver* driver) override;
	void beforeSolidPass(irr::video::IVideoDriver* driver) override;

	const SVeskWaterSettings& getSettings() const { return Settings; }
	SVeskWaterSettings& getSettings() { return Settings; }
	//! The mirrored picture; null before the first refresh or without render targets.
	irr::video::ITexture* getReflectionTexture() const { return ReflectionTexture; }
	//! Real time of the last refresh of the reflection; 0 before the first.
	irr::u32 getLastReflectionTime() const { return LastReflectionTime; }
	//! The time the refresh rule reads (null: the system clock). Grabbed.
	void setRealTimeClock(irr::ITimer* clock);
	//! The reflection's size for a screen: see SVeskWaterSettings::E_DETAILS.
	static irr::core::dimension2du getReflectionSize(irr::s32 details, const irr::core::dimension2du& screen);
	//! The engine time of the frame being drawn, which moves the waves.
	irr::u32 getAnimationTime() const { return AnimationTime; }

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	irr::u32 now() const;
	//! Whether the reflection is due at real time now, by the camera's distance and movement.
	bool isReflectionDue(irr::scene::ICameraSceneNode* camera, irr::u32 now);
	bool isCameraUnderwater(irr::scene::ICameraSceneNode* camera) const;
	bool setUpShader();
	void removeReflectionTexture();
	void drawSurface();
	void drawReflection();
	void drawUnderwaterTint();

	SVeskWaterSettings Settings;
	bool ShaderSetUpDone;
	bool DrawingReflection;
	irr::u32 LastReflectionTime;
	irr::core::matrix4 LastViewMatrix;
	//! The driver's water program (held) once the shader was set up; null without it.
	CVeskWaterProgram* Program;
	irr::s32 WaterMaterialType;
	irr::video::ITexture* ReflectionTexture;
	irr::ITimer* Clock;
	irr::u32 AnimationTime;
};

#endif
