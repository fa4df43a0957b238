#ifndef HX_C_VESK_ANIMATOR_EXTENSION_SCRIPT_H
#define HX_C_VESK_ANIMATOR_EXTENSION_SCRIPT_H

#include "extension/CExtensionScriptProperties.h"
#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>

namespace irr
{
class IScriptEngine;
namespace scene
{

//! A behaviour written in script: an instance of the script class named by the document, made
//! at its first frame with the document's property values, whose onAnimate runs every frame
//! and whose onMouseEvent and onKeyEvent receive input when the class has them.
class CVeskAnimatorExtensionScript : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimatorAdditions
{
public:
	explicit CVeskAnimatorExtensionScript(ISceneManager* sceneManager);
	//! Hands the instance to the player to let go of.
	~CVeskAnimatorExtensionScript() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	bool OnEvent(const SEvent& event) override;
	bool isEventReceiverEnabled() const override { return WantsMouseEvents || WantsKeyEvents; }
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Which input the instance takes (its class defines onMouseEvent, onKeyEvent). Unless its
	//! node is a camera, whose input comes through the camera, a behaviour that takes any joins
	//! the scene's event list.
	void setWantedEvents(bool mouse, bool keys);

	//! The instance's index in the script's instance cache; −1 before it was made.
	s32 getInstanceIndex() const { return InstanceIndex; }
	//! Script code that takes the instances of these indices, and their last errors, out of the
	//! cache; a failure of it is no error.
	static core::stringc makeInstanceRelease(const core::array<s32>& indices);

	core::stringc ClassName;
	CExtensionScriptProperties Properties;

private:
	//! Makes the instance; false (logged once) when the class cannot be made.
	bool createInstance(IScriptEngine* engine, ISceneNode* node);
	//! Runs code for the instance with this behaviour current; the engine reports failures.
	void runForInstance(const core::stringc& code);
	core::stringc getInstanceExpression() const;

	//! Not held: the manager holds the node that holds this behaviour.
	ISceneManager* SceneManager;
	//! The node of the last frame, not held; only compared against the scene.
	ISceneNode* Node = 0;
	s32 InstanceIndex = -1;
	bool InstanceFailed = false;
	bool WantsMouseEvents = false;
	bool WantsKeyEvents = false;
	bool OnCamera = false;
};

} // end namespace scene
} // end namespace irr

#endif
