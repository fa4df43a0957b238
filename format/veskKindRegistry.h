#ifndef HX_VESK_KIND_REGISTRY_H
#define HX_VESK_KIND_REGISTRY_H

#include <irrTypes.h>
#include <vector3d.h>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
class ISceneNodeAnimator;
}
}

class IVeskSerializationSupport;

// Node classes and behaviours are made by the factories their subsystems register on a scene
// manager; these ask every registered factory in turn, the last registered first.

//! True when a registered factory knows typeCode as a node class.
bool isRegisteredNodeKind(irr::scene::ISceneManager* sceneManager, irr::u32 typeCode);

//! A new node of class typeCode without a parent, one reference; null when no factory makes it.
irr::scene::ISceneNode* createRegisteredNode(irr::scene::ISceneManager* sceneManager, irr::u32 typeCode, irr::s32 id,
	const irr::core::vector3df& position);

//! A new behaviour of type typeId with its payload interface, one reference; null when no factory makes it.
irr::scene::ISceneNodeAnimator* createRegisteredBehaviour(irr::scene::ISceneManager* sceneManager, irr::s32 typeId,
	IVeskSerializationSupport** outSerialization);

#endif
