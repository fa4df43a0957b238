#ifndef HX_I_VESK_NODE_ANIMATION_STEPS_H
#define HX_I_VESK_NODE_ANIMATION_STEPS_H

#include <irrTypes.h>

//! What a node class does in the animation pass besides running its behaviours, apart from the
//! engine's walk over its children, so that the scene's own walk (CVeskAnimationPass) can do it
//! in its place. Where the engine walks such a node, its OnAnimate does the same: begin, the
//! engine's OnAnimate, end. Classes that implement it name their type codes to
//! registerNodeAnimationSteps (render/veskNodeAnimationSteps.h).
class IVeskNodeAnimationSteps
{
public:
	virtual ~IVeskNodeAnimationSteps() {}

	//! Before the node's behaviours run, also while it is hidden.
	virtual void beginNodeAnimation(irr::u32 timeMs) {}
	//! After the node's children were animated, also while it is hidden.
	virtual void endNodeAnimation(irr::u32 timeMs) {}
};

#endif
