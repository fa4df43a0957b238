#include "render/veskNodeAnimationSteps.h"
#include "render/IVeskNodeAnimationSteps.h"

#include <ISceneNode.h>
#include <irrArray.h>

using namespace irr;

namespace
{

//! Asked for every node every frame: a few codes, looked through without a lock or a guard.
core::array<u32> RegisteredCodes;

} // end anonymous namespace

void registerNodeAnimationSteps(u32 typeCode)
{
	if (RegisteredCodes.linear_search(typeCode) < 0)
		RegisteredCodes.push_back(typeCode);
}

IVeskNodeAnimationSteps* findNodeAnimationSteps(scene::ISceneNode* node, u32 typeCode)
{
	const u32 count = RegisteredCodes.size();
	for (u32 i = 0; i < count; ++i)
		if (RegisteredCodes[i] == typeCode)
			return dynamic_cast<IVeskNodeAnimationSteps*>(node);
	return 0;
}
