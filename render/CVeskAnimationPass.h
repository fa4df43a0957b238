#ifndef HX_C_VESK_ANIMATION_PASS_H
#define HX_C_VESK_ANIMATION_PASS_H

#include <irrTypes.h>

#include <vector>

class IVeskNodeAnimationSteps;

namespace irr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
}
}

//! Animates a scene's node tree once a frame, in the engine's order (a node's behaviours in
//! the order they were added, then its absolute position, then its children, depth first; a
//! hidden node animates neither its behaviours nor its children), while behaviours, actions
//! and scripts change the tree under way.
//!
//! The engine's own OnAnimate walks the children and behaviours lists with iterators, so a
//! behaviour that moves, removes or copies a node, or takes off a behaviour, frees or extends
//! the list being walked. This walk plans the frame first: every node it is to visit, held for
//! the pass, with the place of its parent in the plan. A planned node is animated only while it
//! is still in this tree below animated ancestors; its behaviours are those it carried when its
//! turn came, each held for its run and run only while still on the node. Nodes and behaviours
//! that join during the pass are left for the next frame, so a behaviour that copies its node
//! copies it once a frame, and a node moved during the pass is animated at most once.
class CVeskAnimationPass
{
public:
	CVeskAnimationPass() : Running(false) {}
	~CVeskAnimationPass() {}

	//! Animates root's tree at timeMs. Asked again while it runs (from a behaviour), it does
	//! nothing: the tree is being animated for this frame already.
	void animate(irr::scene::ISceneNode* root, irr::u32 timeMs);

private:
	CVeskAnimationPass(const CVeskAnimationPass&) = delete;
	CVeskAnimationPass& operator=(const CVeskAnimationPass&) = delete;

	struct SVisit
	{
		//! Held from the plan until its subtree is done.
		irr::scene::ISceneNode* Node;
		//! Found when the node is reached; null for classes that do nothing of their own in the pass.
		IVeskNodeAnimationSteps* Steps;
		//! The visit of the parent the node had when the pass was planned; the root's is its own.
		irr::u32 Parent;
		//! One past the last visit of the node's planned subtree.
		irr::u32 SubtreeEnd;
		//! Its behaviours ran, and its children's turn follows.
		bool Animated;
	};

	void plan(irr::scene::ISceneNode* node, irr::u32 parent);
	bool isReached(irr::u32 index, irr::scene::ISceneNode* root) const;
	void visit(irr::u32 index, irr::u32 timeMs);
	void runBehaviours(irr::scene::ISceneNode* node, irr::u32 timeMs);
	//! Closes the open visits whose planned subtree ends before the visit at index.
	void closeSubtreesBefore(irr::u32 index, irr::u32 timeMs);
	//! A node is let go once its subtree is done: the nodes planned below it compare their
	//! parents with it until then.
	void close(const SVisit& done, irr::u32 timeMs);

	// Filled and emptied every frame for every node: they keep their memory from frame to frame,
	// and grow by doubling, as the engine's arrays do not when sized up one element at a time.
	std::vector<SVisit> Visits;
	std::vector<irr::scene::ISceneNodeAnimator*> Behaviours;
	//! The visits whose subtrees are not done, innermost last.
	std::vector<irr::u32> OpenVisits;
	bool Running;
};

#endif
