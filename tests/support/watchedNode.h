#ifndef HX_WATCHED_NODE_H
#define HX_WATCHED_NODE_H

#include <ISceneNode.h>

namespace hxtest
{

//! A node that tells a flag when it is destroyed.
class CWatchedNode : public irr::scene::ISceneNode
{
public:
	CWatchedNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, bool& destroyed)
		: irr::scene::ISceneNode(parent, manager, -1), Destroyed(destroyed), Box(-1, -1, -1, 1, 1, 1) {}
	~CWatchedNode() override { Destroyed = true; }
	void render() override {}
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }

	bool& Destroyed;
	irr::core::aabbox3df Box;
};

} // end namespace hxtest

#endif
