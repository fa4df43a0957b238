/*
 * Keeps the extra data of skinned meshes in one process-wide map from mesh pointer to data, and
 * each entry holds one reference to both. attach, detach and detachAll all remove entries through
 * release, while find only reads the map.
 */
#include "scene/CVeskSkinnedMeshData.h"

#include <IAnimatedMesh.h>

#include <map>

using namespace irr;

namespace
{

typedef std::map<const scene::IAnimatedMesh*, CVeskSkinnedMeshData*> DataMap;

DataMap& registry()
{
	static DataMap entries;
	return entries;
}

void release(DataMap::iterator it)
{
	it->second->drop();
	// The key is stored const, so it is cast back before drop is called; the data is dropped
	// before the mesh.
	const_cast<scene::IAnimatedMesh*>(it->first)->drop();
	registry().erase(it);
}

} // end anonymous namespace

CVeskSkinnedMeshData::CVeskSkinnedMeshData()
	: Flags(0), AnimationSpeed(0.f), CollisionBox(0, 0, 0, 0, 0, 0)
{
}

const SVeskAnimationRange* CVeskSkinnedMeshData::findRange(const c8* name, bool ignoreCase) const
{
	if (!name)
		return 0;
	for (u32 i = 0; i < Ranges.size(); ++i)
		if (ignoreCase ? Ranges[i].Name.equals_ignore_case(name) : Ranges[i].Name == name)
			return &Ranges[i];
	return 0;
}

void CVeskSkinnedMeshData::attach(scene::IAnimatedMesh* mesh, CVeskSkinnedMeshData* data)
{
	if (!mesh)
		return;
	// Both are grabbed before detach runs. Re-attaching the same data to the same mesh would
	// otherwise drop its count to zero and free it in between.
	if (data)
	{
		data->grab();
		mesh->grab();
	}
	detach(mesh);
	if (data)
		registry()[mesh] = data;
}

CVeskSkinnedMeshData* CVeskSkinnedMeshData::find(const scene::IAnimatedMesh* mesh)
{
	DataMap::iterator it = registry().find(mesh);
	return it == registry().end() ? 0 : it->second;
}

void CVeskSkinnedMeshData::detach(scene::IAnimatedMesh* mesh)
{
	DataMap::iterator it = registry().find(mesh);
	if (it != registry().end())
		release(it);
}

void CVeskSkinnedMeshData::detachAll()
{
	while (!registry().empty())
		release(registry().begin());
}
