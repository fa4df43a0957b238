#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"

#include <ISceneNode.h>
#include <ISceneNodeAnimator.h>

#include <cstring>

using namespace irr;

CVeskBehaviourFactory::CVeskBehaviourFactory(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
	: SceneManager(sceneManager), CursorControl(cursorControl)
{
	for (u32 i = 0; i < getBehaviourKindCount(); ++i)
		if (getBehaviourKind(i).Create)
			CreatableKinds.push_back(i);
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE type,
	scene::ISceneNode* target)
{
	return giveMadeBehaviourToTarget(createBehaviourOfKind(s32(type), 0), target);
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createSceneNodeAnimator(const c8* typeName, scene::ISceneNode* target)
{
	if (!typeName)
		return 0;
	for (u32 i = 0; i < CreatableKinds.size(); ++i)
		if (strcmp(getBehaviourKind(CreatableKinds[i]).ClassName, typeName) == 0)
			return createSceneNodeAnimator(getCreateableSceneNodeAnimatorType(i), target);
	return 0;
}

u32 CVeskBehaviourFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
	return CreatableKinds.size();
}

scene::ESCENE_NODE_ANIMATOR_TYPE CVeskBehaviourFactory::getCreateableSceneNodeAnimatorType(u32 index) const
{
	return index < CreatableKinds.size() ? scene::ESCENE_NODE_ANIMATOR_TYPE(getBehaviourKind(CreatableKinds[index]).Type)
										 : scene::ESNAT_UNKNOWN;
}

const c8* CVeskBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(u32 index) const
{
	return index < CreatableKinds.size() ? getBehaviourKind(CreatableKinds[index]).ClassName : 0;
}

const c8* CVeskBehaviourFactory::getCreateableSceneNodeAnimatorTypeName(scene::ESCENE_NODE_ANIMATOR_TYPE type) const
{
	const SVeskBehaviourKind* kind = findBehaviourKind(s32(type));
	return kind && kind->Create ? kind->ClassName : 0;
}

scene::ISceneNodeAnimator* CVeskBehaviourFactory::createBehaviourOfKind(s32 typeId, IVeskSerializationSupport** outSerialization)
{
	return createBehaviour(typeId, SceneManager, CursorControl, outSerialization);
}

scene::ISceneNodeAnimator* giveMadeBehaviourToTarget(scene::ISceneNodeAnimator* behaviour, scene::ISceneNode* target)
{
	if (behaviour && target)
	{
		target->addAnimator(behaviour);
		behaviour->drop();
	}
	return behaviour;
}
