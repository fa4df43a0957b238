#include "actions/veskFreshNodeIds.h"

#include "actions/veskActionServices.h"
#include "scene/veskBehaviours.h"

#include <ISceneManager.h>
#include <ISceneNode.h>

using namespace irr;

namespace
{

const s32 MAX_ATTEMPTS = 1000;
//! Ids below this are the authored ones that documents give their fixed nodes.
const s32 FIRST_FRESH_ID = 10;
const s32 NO_NODE_ID = -1;

struct SIdChange
{
	s32 OldId;
	s32 NewId;
};

} // end anonymous namespace

s32 findFreshNodeId(scene::ISceneManager* sceneManager)
{
	for (s32 attempt = 0; attempt < MAX_ATTEMPTS; ++attempt)
	{
		const s32 k = drawActionRandom();
		const s32 id = k < FIRST_FRESH_ID ? k + FIRST_FRESH_ID : k;
		if (!sceneManager->getSceneNodeFromId(id))
			return id;
	}
	return NO_NODE_ID;
}

void giveFreshNodeIds(const core::array<SCopiedNode>& copies, scene::ISceneManager* sceneManager)
{
	// A fresh id is held by no node when it is drawn, so no change below can turn an id that
	// an earlier change wrote into another one.
	core::array<SIdChange> changes;
	for (u32 i = 0; i < copies.size(); ++i)
	{
		const s32 id = findFreshNodeId(sceneManager);
		if (id == NO_NODE_ID)
			continue;
		copies[i].Copy->setID(id);
		// References to no node stay so.
		const s32 sourceId = copies[i].Source->getID();
		if (sourceId != NO_NODE_ID)
		{
			SIdChange change = { sourceId, id };
			changes.push_back(change);
		}
	}
	for (u32 i = 0; i < copies.size(); ++i)
	{
		const scene::ISceneNodeAnimatorList& behaviours = copies[i].Copy->getAnimators();
		for (scene::ISceneNodeAnimatorList::ConstIterator it = behaviours.begin(); it != behaviours.end(); ++it)
			for (u32 c = 0; c < changes.size(); ++c)
				replaceAnimatorSceneNodeId(*it, changes[c].OldId, changes[c].NewId);
	}
}
