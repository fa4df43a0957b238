/*
 * Keeps side objects as key and object pairs in the order they were set, finds a key by comparing
 * its characters, and holds a reference on each object. set, get and the destructor go through
 * find. frameDrawn and sceneManagerGone hand every object to a callback through tellEach.
 */
#include "render/CVeskSideObjects.h"

#include <cstring>

using namespace irr;

CVeskSideObjects::~CVeskSideObjects()
{
	// An object dropped here may set or empty keys while it goes: each is taken out first.
	while (!Entries.empty())
	{
		IVeskSideObject* object = Entries[0].Object;
		Entries.erase(0);
		object->drop();
	}
}

s32 CVeskSideObjects::find(const c8* key) const
{
	for (u32 i = 0; i < Entries.size(); ++i)
		if (std::strcmp(Entries[i].Key, key) == 0)
			return s32(i);
	return -1;
}

void CVeskSideObjects::set(const c8* key, IVeskSideObject* object)
{
	const s32 index = find(key);
	IVeskSideObject* previous = index >= 0 ? Entries[u32(index)].Object : 0;
	if (object)
	{
		// The new object is grabbed before the previous one is dropped, so setting the object a
		// key already holds never lets its count reach zero in between.
		object->grab();
		if (index >= 0)
			Entries[u32(index)].Object = object;
		else
		{
			SEntry entry = { key, object };
			Entries.push_back(entry);
		}
	}
	else if (index >= 0)
		Entries.erase(u32(index));
	if (previous)
		previous->drop();
}

IVeskSideObject* CVeskSideObjects::get(const c8* key) const
{
	const s32 index = find(key);
	return index >= 0 ? Entries[u32(index)].Object : 0;
}

template <class Tell>
void CVeskSideObjects::tellEach(Tell tell)
{
	for (u32 i = 0; i < Entries.size(); ++i)
	{
		IVeskSideObject* object = Entries[i].Object;
		object->grab();
		tell(object);
		object->drop();
	}
}

void CVeskSideObjects::frameDrawn(u32 timeMs)
{
	tellEach([timeMs](IVeskSideObject* object) { object->onFrameDrawn(timeMs); });
}

void CVeskSideObjects::sceneManagerGone()
{
	tellEach([](IVeskSideObject* object) { object->onSceneManagerGone(); });
}
