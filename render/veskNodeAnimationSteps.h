#ifndef HX_VESK_NODE_ANIMATION_STEPS_H
#define HX_VESK_NODE_ANIMATION_STEPS_H

#include <irrTypes.h>

class IVeskNodeAnimationSteps;

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! Makes the animation pass ask nodes of typeCode for their IVeskNodeAnimationSteps. The folder
//! of such a class registers its code with its kinds; a code registered again changes nothing.
void registerNodeAnimationSteps(irr::u32 typeCode);

//! The steps of node when its class registered its type code, else null. Nodes are asked every
//! frame: only the few registered codes pay for the cast.
IVeskNodeAnimationSteps* findNodeAnimationSteps(irr::scene::ISceneNode* node, irr::u32 typeCode);

#endif
