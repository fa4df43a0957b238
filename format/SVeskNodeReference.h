#ifndef HX_S_VESK_NODE_REFERENCE_H
#define HX_S_VESK_NODE_REFERENCE_H

#include <irrTypes.h>

namespace irr
{
namespace io
{
class IAttributes;
}
namespace scene
{
class ISceneManager;
}
}

//! A stored reference to a node: the node a record works for, or a node by id (-1: none).
struct SVeskNodeReference
{
	SVeskNodeReference() : NodeId(-1), UseCurrentNode(false) {}

	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId)
	{
		if (NodeId == oldId)
			NodeId = newId;
	}

	//! The editor property: the node's name, or CURRENT_NODE_NAME.
	void serializeAttribute(irr::io::IAttributes* out, const irr::c8* name, irr::scene::ISceneManager* sceneManager) const;
	//! A name no node has makes the reference point nowhere.
	void deserializeAttribute(irr::io::IAttributes* in, const irr::c8* name, irr::scene::ISceneManager* sceneManager);

	static const irr::c8* const CURRENT_NODE_NAME;

	irr::s32 NodeId;
	bool UseCurrentNode;
};

#endif
