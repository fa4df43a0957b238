#ifndef HX_C_VESK_NODE_SERIALS_H
#define HX_C_VESK_NODE_SERIALS_H

#include "render/IVeskSideObject.h"

#include <unordered_map>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
}
}

//! Numbers that name the nodes of one scene to holders outside the tree (script handles), one
//! number per node, counted over the process, so that a number never names a second node.
//!
//! A node's address would not do: once the node is freed, the next node may be made at the same
//! place. So every numbered node is held here, and a number names its node while the node lives:
//! after each frame the nodes that only this table still holds are let go with their numbers,
//! and all of them when the scene manager goes. Whether a named node is still in the scene is
//! the holder's question.
//!
//! The one exception is the root of the table's own manager, which is that manager: the manager
//! holds this table, so holding its root would keep both alive for ever. It is numbered by
//! identity alone; it cannot go before the table does.
class CVeskNodeSerials : public IVeskSideObject
{
public:
	explicit CVeskNodeSerials(irr::scene::ISceneManager* sceneManager);
	~CVeskNodeSerials() override;

	//! The number of node (numbered now if it had none), which is held from then on.
	irr::u64 getSerial(irr::scene::ISceneNode* node);
	//! The node the number names, or null when it names no node (any more).
	irr::scene::ISceneNode* findNode(irr::u64 serial) const;

	void onFrameDrawn(irr::u32 timeMs) override;
	void onSceneManagerGone() override;

private:
	void releaseAll();
	bool isHeld(const irr::scene::ISceneNode* node) const { return node != OwnRoot; }

	//! Compared, never used: the root of the manager this table belongs to.
	const irr::scene::ISceneNode* OwnRoot;
	std::unordered_map<irr::u64, irr::scene::ISceneNode*> NodesBySerial;
	std::unordered_map<const irr::scene::ISceneNode*, irr::u64> SerialsByNode;
};

//! Gives sceneManager a table of node numbers; done once for every manager that holds program nodes.
void attachNodeSerials(irr::scene::ISceneManager* sceneManager);
//! The table of node numbers of sceneManager, or null when it has none.
CVeskNodeSerials* getNodeSerials(irr::scene::ISceneManager* sceneManager);

#endif
