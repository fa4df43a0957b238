/*
 * Keeps two maps in step, one from handle to list and one from list to handle, and holds one
 * reference for each registered list. Handles count up from 0 and are never given out again.
 */
#include "actions/CHXActionListHandles.h"
#include "actions/IHXActionHandler.h"

#include <limits>

using namespace irr;

CHXActionListHandles::~CHXActionListHandles()
{
	removeAll();
}

s32 CHXActionListHandles::add(IHXActionHandler* list)
{
	if (!list)
		return -1;
	// A list that is already registered keeps its handle and gains no extra reference.
	const auto known = HandlesByList.find(list);
	if (known != HandlesByList.end())
		return known->second;
	// Once the s32 range is used up, every new list gets -1.
	if (NextHandle == std::numeric_limits<s32>::max())
		return -1;
	const s32 handle = NextHandle++;
	list->grab();
	ListsByHandle[handle] = list;
	HandlesByList[list] = handle;
	return handle;
}

IHXActionHandler* CHXActionListHandles::find(s32 handle) const
{
	const auto known = ListsByHandle.find(handle);
	return known != ListsByHandle.end() ? known->second : 0;
}

void CHXActionListHandles::remove(IHXActionHandler* list)
{
	const auto known = HandlesByList.find(list);
	if (known == HandlesByList.end())
		return;
	ListsByHandle.erase(known->second);
	HandlesByList.erase(known);
	// The drop comes after both maps are erased, so anything the drop sets off finds the list
	// already gone.
	list->drop();
}

void CHXActionListHandles::removeAll()
{
	// A list's end may end behaviours that let go of lists here: the table is emptied first.
	std::map<s32, IHXActionHandler*> held;
	held.swap(ListsByHandle);
	HandlesByList.clear();
	for (auto& entry : held)
		entry.second->drop();
}
