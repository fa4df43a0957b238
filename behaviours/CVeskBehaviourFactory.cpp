/*
 * Serves the engine's animator-factory interface from a table of behaviour kinds, where only rows
 * with a Create function are creatable. The constructor collects the indices of those rows once,
 * so the engine's creatable indices map onto table rows, skipping rows without Create. Lookups by
 * type scan the whole table. Creation goes through the free createBehaviourOfKind.
 */
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"

#include <ISceneNode.h>
#include <ISceneNodeAnimator.h>

#include <cstring>

using namespace irr;

CVeskBehaviourFactory::CVeskBehaviourFactory(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl,
	const SVeskBehaviourKind* kinds, u32 kindCount)
	: SceneManager(sceneManager), CursorControl(cursorControl), Kinds(kinds), KindCount(kindCount)
{
	// Example: rows A (with Create), B (without) and C (with) give CreatableKinds {0, 2}, so
	// creatable index 1 is C.
	for (u32 i = 0; i < KindCount; ++i)
		if (Kinds[i].Create)
			CreatableKinds.push_back(i);
}

const SVeskBehaviourKind* CVeskBehaviourFactory::findKind(s32 typeId) const
{
	for (u32 i = 0; i < KindCount; ++i)
		if (Kinds[i].Type == typeId)
			return &Kinds[i];
	return 0;
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE type,
	scene::ISceneNode* target)
{
	// As the engine's factories do: the target holds what was made for it.
	scene::ISceneNodeAnimator* behaviour = createBehaviourOfKind(s32(type), 0);
	// addAnimator makes the target take its own reference, and the factory then drops its own. The
	// returned pointer is then held only by the target; with no target, the caller holds the only
	// reference.
	if (behaviour && target)
	{
		target->addAnimator(behaviour);
		behaviour->drop();
	}
	return behaviour;
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createSceneNodeAnimator(const c8* typeName, scene::ISceneNode* target)
{
	// A null name makes nothing. Otherwise the exact, case-sensitive class name is searched among
	// creatable rows only.
	if (!typeName)
		return 0;
	for (u32 i = 0; i < CreatableKinds.size(); ++i)
		if (strcmp(Kinds[CreatableKinds[i]].ClassName, typeName) == 0)
			return createSceneNodeAnimator(getCreateableSceneNodeAnimatorType(i), target);
	return 0;
}

u32 CVeskBehaviourFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
	return CreatableKinds.size();
}

scene::ESCENE_NODE_ANIMATOR_TYPE CVeskBehaviourFactory::getCreateableSceneNodeAnimatorType(u32 index) const
{
	// An index past the creatable count answers ESNAT_UNKNOWN.
	return index < CreatableKinds.size() ? scene::ESCENE_NODE_ANIMATOR_TYPE(Kinds[CreatableKinds[index]].Type)
										 : scene::ESNAT_UNKNOWN;
}

const c8* CVeskBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(u32 index) const
{
	return index < CreatableKinds.size() ? Kinds[CreatableKinds[index]].ClassName : 0;
}

const c8* CVeskBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(scene::ESCENE_NODE_ANIMATOR_TYPE type) const
{
	const SVeskBehaviourKind* kind = findKind(s32(type));
	// A type whose row has no Create has no name, as an unknown type does.
	return kind && kind->Create ? kind->ClassName : 0;
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createBehaviourOfKind(s32 typeId, IVeskSerializationSupport** outSerialization)
{
	// The global function, which this member hides. An unknown typeId reaches it as a null kind.
	return ::createBehaviourOfKind(findKind(typeId), SceneManager, CursorControl, outSerialization);
}
