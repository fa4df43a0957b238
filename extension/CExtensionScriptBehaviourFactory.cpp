/*
 * Makes the script-written behaviour kind, the only kind this factory knows. It can be asked for
 * by engine type id, by class name or by format kind id. The name path maps to the type id, and
 * the type-id path calls createBehaviourOfKind and gives the result to the target. That one
 * routine is also the path for readers that need the serialization interface.
 */
#include "extension/CExtensionScriptBehaviourFactory.h"

#include "behaviours/CVeskBehaviourFactory.h"
#include "extension/CVeskAnimatorExtensionScript.h"
#include "format/veskTypeCodes.h"

#include <cstring>

using namespace irr;

namespace
{

// The one animator type name this factory answers to; every name lookup compares against it.
const c8* const CLASS_NAME = "CVeskAnimatorExtensionScript";

} // end anonymous namespace

CExtensionScriptBehaviourFactory::CExtensionScriptBehaviourFactory(scene::ISceneManager* sceneManager)
	: SceneManager(sceneManager)
{
}

scene::ISceneNodeAnimator* CExtensionScriptBehaviourFactory::createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE type,
	scene::ISceneNode* target)
{
	// Passes null for the serialization slot, since the engine entry point only needs the
	// animator.
	return giveMadeBehaviourToTarget(createBehaviourOfKind(s32(type), 0), target);
}

scene::ISceneNodeAnimator* CExtensionScriptBehaviourFactory::createSceneNodeAnimator(const c8* typeName,
	scene::ISceneNode* target)
{
	// A null or different name yields null rather than some default kind.
	if (!typeName || std::strcmp(typeName, CLASS_NAME) != 0)
		return 0;
	return createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_EXTENSION_SCRIPT), target);
}

scene::ESCENE_NODE_ANIMATOR_TYPE CExtensionScriptBehaviourFactory::getCreateableSceneNodeAnimatorType(u32 index) const
{
	// Only index 0 is valid, which matches the count of 1 the header reports.
	return index == 0 ? scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_EXTENSION_SCRIPT) : scene::ESNAT_UNKNOWN;
}

const c8* CExtensionScriptBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(u32 index) const
{
	return index == 0 ? CLASS_NAME : 0;
}

const c8* CExtensionScriptBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(scene::ESCENE_NODE_ANIMATOR_TYPE type) const
{
	return s32(type) == EVBT_EXTENSION_SCRIPT ? CLASS_NAME : 0;
}

scene::ISceneNodeAnimator* CExtensionScriptBehaviourFactory::createBehaviourOfKind(s32 typeId,
	IVeskSerializationSupport** outSerialization)
{
	// Cleared first, so the caller sees null in the slot whenever no behaviour is made.
	if (outSerialization)
		*outSerialization = 0;
	if (typeId != EVBT_EXTENSION_SCRIPT)
		return 0;
	// The behaviour is built on the factory's own manager, not on the target's.
	scene::CVeskAnimatorExtensionScript* behaviour = new scene::CVeskAnimatorExtensionScript(SceneManager);
	if (outSerialization)
		*outSerialization = behaviour;
	return behaviour;
}
