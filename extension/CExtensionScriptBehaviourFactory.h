/*
 * Declares a factory that both an engine scene manager and the format's reader can ask for one
 * script-written behaviour kind. The engine side answers by type id, by type name and by index.
 * The format side answers by kind id and can also hand back the serialization interface.
 */
#ifndef HX_C_EXTENSION_SCRIPT_BEHAVIOUR_FACTORY_H
#define HX_C_EXTENSION_SCRIPT_BEHAVIOUR_FACTORY_H

#include "format/IVeskBehaviourKindFactory.h"

#include <ISceneNodeAnimatorFactory.h>

namespace irr
{
namespace scene
{
// Only a pointer is kept, so a forward declaration is enough here.
class ISceneManager;
}
}

//! Makes behaviours written in script for one scene manager, which holds it as one of its
//! animator factories; it does not hold the manager.
class CExtensionScriptBehaviourFactory : public irr::scene::ISceneNodeAnimatorFactory, public IVeskBehaviourKindFactory
{
public:
	explicit CExtensionScriptBehaviourFactory(irr::scene::ISceneManager* sceneManager);

	// Makes the behaviour for the extension-script type and gives it to target; any other type
	// yields null.
	irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type,
		irr::scene::ISceneNode* target) override;
	// Accepts only the exact class name of the script behaviour.
	irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(const irr::c8* typeName, irr::scene::ISceneNode* target) override;
	irr::u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 1; }
	irr::scene::ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type) const override;

	// Creates the behaviour for the extension-script kind id, else null. When outSerialization is
	// given, it is set to the same object or to null.
	irr::scene::ISceneNodeAnimator* createBehaviourOfKind(irr::s32 typeId,
		IVeskSerializationSupport** outSerialization) override;

private:
	// Not grabbed; the factory must not outlive this manager.
	irr::scene::ISceneManager* SceneManager;
};

#endif
