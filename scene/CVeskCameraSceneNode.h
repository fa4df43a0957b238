#ifndef HX_C_VESK_CAMERA_SCENE_NODE_H
#define HX_C_VESK_CAMERA_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "render/IVeskNodeAnimationSteps.h"

#include <ICameraSceneNode.h>
#include <SViewFrustum.h>

//! A perspective camera looking at a target. The aspect ratio follows the screen unless the
//! document fixed it. The camera marked active is the one the player starts the scene with.
class CVeskCameraSceneNode : public irr::scene::ICameraSceneNode, public IVeskSerializationSupport,
	public IVeskNodeAnimationSteps
{
public:
	CVeskCameraSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& target = irr::core::vector3df(0, 0, 100));

	//! After moving, the camera's view is brought up to date for culling the frame's nodes.
	void OnAnimate(irr::u32 timeMs) override;
	//! The view and projection follow the animated position.
	void endNodeAnimation(irr::u32 timeMs) override;
	void OnRegisterSceneNode() override;
	//! The scene's active camera sets the view and projection transformations.
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	//! Also stops the aspect ratio from following the screen.
	void setProjectionMatrix(const irr::core::matrix4& projection, bool isOrthogonal = false) override;
	const irr::core::matrix4& getProjectionMatrix() const override;
	const irr::core::matrix4& getViewMatrix() const override;
	void setViewMatrixAffector(const irr::core::matrix4& affector) override { Affector = affector; }
	const irr::core::matrix4& getViewMatrixAffector() const override { return Affector; }
	//! Offers the event to the camera's event-receiving animators.
	bool OnEvent(const irr::SEvent& event) override;
	void setTarget(const irr::core::vector3df& position) override;
	void setRotation(const irr::core::vector3df& rotation) override;
	const irr::core::vector3df& getTarget() const override { return Target; }
	void setUpVector(const irr::core::vector3df& up) override { UpVector = up; }
	const irr::core::vector3df& getUpVector() const override { return UpVector; }
	irr::f32 getNearValue() const override { return ZNear; }
	irr::f32 getFarValue() const override { return ZFar; }
	irr::f32 getAspectRatio() const override { return Aspect; }
	irr::f32 getFOV() const override { return Fovy; }
	void setNearValue(irr::f32 zNear) override;
	void setFarValue(irr::f32 zFar) override;
	//! A fixed aspect ratio: it no longer follows the screen.
	void setAspectRatio(irr::f32 aspect) override;
	void setFOV(irr::f32 fovy) override;
	const irr::scene::SViewFrustum* getViewFrustum() const override { return &ViewArea; }
	void setInputReceiverEnabled(bool enabled) override { InputReceiverEnabled = enabled; }
	bool isInputReceiverEnabled() const override { return InputReceiverEnabled; }
	void bindTargetAndRotation(bool bound) override { TargetAndRotationAreBound = bound; }
	bool getTargetAndRotationBinding() const override { return TargetAndRotationAreBound; }

	//! Recomputes the view matrix and the view frustum from the current placement.
	void updateMatrices();

	bool isActive() const { return Active; }
	void setActive(bool active) { Active = active; }
	bool isAutomaticAspect() const { return AutomaticAspect; }
	//! On: the aspect ratio is taken from the screen now and at every registration.
	void setAutomaticAspect(bool automatic);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	void takeScreenAspect();
	void recalculateProjectionMatrix();
	void recalculateViewArea();
	irr::s32 getAspectRatioIndex() const;

	irr::core::aabbox3df Box;
	irr::core::vector3df Target;
	irr::core::vector3df UpVector;
	irr::core::matrix4 Affector;
	irr::scene::SViewFrustum ViewArea;
	irr::f32 Fovy;
	irr::f32 Aspect;
	irr::f32 ZNear;
	irr::f32 ZFar;
	bool InputReceiverEnabled;
	bool TargetAndRotationAreBound;
	bool Active;
	bool AutomaticAspect;
};

#endif
