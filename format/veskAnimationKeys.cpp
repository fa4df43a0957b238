#include "format/veskAnimationKeys.h"

#include <cmath>

using namespace irr;

namespace
{

//! Values are compared with the engine's own operators, so that the tolerant vector equality
//! keeps exactly the keys the engine would keep.
template <typename Key, typename Value> void dropRedundantKeys(core::array<Key>& keys, Value Key::*value)
{
	u32 kept = 0;
	for (u32 i = 0; i < keys.size(); ++i)
	{
		if (std::isnan(keys[i].frame) || (kept > 0 && keys[kept - 1].frame >= keys[i].frame))
			continue;
		keys[kept++] = keys[i];
		// Dropping the middle key cannot leave an earlier run of three behind: the key before
		// the run already differed from its first key.
		if (kept >= 3 && keys[kept - 3].*value == keys[kept - 2].*value && keys[kept - 2].*value == keys[kept - 1].*value)
		{
			keys[kept - 2] = keys[kept - 1];
			--kept;
		}
	}
	keys.set_used(kept);
}

} // end anonymous namespace

void dropRedundantAnimationKeys(scene::ISkinnedMesh::SJoint* joint)
{
	dropRedundantKeys(joint->PositionKeys, &scene::ISkinnedMesh::SPositionKey::position);
	dropRedundantKeys(joint->ScaleKeys, &scene::ISkinnedMesh::SScaleKey::scale);
	dropRedundantKeys(joint->RotationKeys, &scene::ISkinnedMesh::SRotationKey::rotation);
}
