/*
 * Declares the vesk light node over the engine's light interface; most accessors read or write the
 * one SLight directly. Only setRadius and setDirection keep derived parts in step. Changes made
 * through setLightData or the non-const getLightData leave attenuation and direction exactly as
 * given.
 */
#ifndef HX_C_VESK_LIGHT_SCENE_NODE_H
#define HX_C_VESK_LIGHT_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"

#include <ILightSceneNode.h>
#include <S3DVertex.h>
#include <SLight.h>

//! A dynamic light: point, spot or directional. It adds itself to the video driver's lights
//! in the light pass.
class CVeskLightSceneNode : public irr::scene::ILightSceneNode, public IVeskSerializationSupport
{
public:
	CVeskLightSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));

	void OnRegisterSceneNode() override;
	//! Adds the light to the driver; in the transparent pass draws its debug figure instead.
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	void setLightData(const irr::video::SLight& light) override { LightData = light; }
	const irr::video::SLight& getLightData() const override { return LightData; }
	irr::video::SLight& getLightData() override { return LightData; }
	void setVisible(bool isVisible) override { ISceneNode::setVisible(isVisible); }
	//! Also sets the attenuation to (0, 1 / radius, 0).
	void setRadius(irr::f32 radius) override;
	irr::f32 getRadius() const override { return LightData.Radius; }
	// The type set here decides, at the next registration, whether the node is culled and takes
	// its position, and which attributes are serialized.
	void setLightType(irr::video::E_LIGHT_TYPE type) override { LightData.Type = type; }
	irr::video::E_LIGHT_TYPE getLightType() const override { return LightData.Type; }
	void enableCastShadow(bool shadow = true) override { LightData.CastShadows = shadow; }
	bool getCastShadow() const override { return LightData.CastShadows; }
	// Normalizes the direction, which drawDebugFigure treats as world space.
	void setDirection(const irr::core::vector3df& direction);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	// Needs a non-null SceneManager; render only calls it after finding a driver.
	void drawDebugFigure();

	irr::video::SLight LightData;
	// ±3.333 by default; both box culling and the debug figure's size use it.
	irr::core::aabbox3df Box;
};

#endif
