/*
 * Finds node and behaviour makers among the factories registered on a scene manager, keeping only
 * those that cast to this program's factory interfaces; engine factories fail the cast and are
 * skipped. Each loop counts down, so the factory registered last is asked first and wins over
 * earlier ones for the same code.
 */
#include "format/veskKindRegistry.h"
#include "format/IVeskBehaviourKindFactory.h"
#include "format/IVeskNodeKindFactory.h"

#include <ISceneManager.h>
#include <ISceneNodeAnimatorFactory.h>
#include <ISceneNodeFactory.h>

using namespace irr;

namespace
{

IVeskNodeKindFactory* getNodeKindFactory(scene::ISceneManager* sceneManager, u32 index)
{
	return dynamic_cast<IVeskNodeKindFactory*>(sceneManager->getSceneNodeFactory(index));
}

} // end anonymous namespace

bool isRegisteredNodeKind(scene::ISceneManager* sceneManager, u32 typeCode)
{
	if (!sceneManager)
		return false;
	// The test runs before the decrement: a count of 3 visits 2, 1, 0, and a count of 0 never
	// enters.
	for (u32 i = sceneManager->getRegisteredSceneNodeFactoryCount(); i-- > 0;)
	{
		IVeskNodeKindFactory* factory = getNodeKindFactory(sceneManager, i);
		if (factory && factory->knowsNodeKind(typeCode))
			return true;
	}
	return false;
}

scene::ISceneNode* createRegisteredNode(scene::ISceneManager* sceneManager, u32 typeCode, s32 id,
	const core::vector3df& position)
{
	if (!sceneManager)
		return 0;
	for (u32 i = sceneManager->getRegisteredSceneNodeFactoryCount(); i-- > 0;)
		if (IVeskNodeKindFactory* factory = getNodeKindFactory(sceneManager, i))
			if (scene::ISceneNode* node = factory->createNodeOfKind(typeCode, id, position))
				return node;
	return 0;
}

scene::ISceneNodeAnimator* createRegisteredBehaviour(scene::ISceneManager* sceneManager, s32 typeId,
	IVeskSerializationSupport** outSerialization)
{
	// Cleared first, so callers see null even when sceneManager is null or no factory matches.
	if (outSerialization)
		*outSerialization = 0;
	if (!sceneManager)
		return 0;
	for (u32 i = sceneManager->getRegisteredSceneNodeAnimatorFactoryCount(); i-- > 0;)
	{
		IVeskBehaviourKindFactory* factory =
			dynamic_cast<IVeskBehaviourKindFactory*>(sceneManager->getSceneNodeAnimatorFactory(i));
		if (!factory)
			continue;
		// A factory answers null for types it does not make, and the search goes on to earlier
		// ones.
		if (scene::ISceneNodeAnimator* behaviour = factory->createBehaviourOfKind(typeId, outSerialization))
			return behaviour;
	}
	return 0;
}
