#ifndef HX_C_HX_ACTION_LIST_HANDLES_H
#define HX_C_HX_ACTION_LIST_HANDLES_H

#include <irrTypes.h>

#include <map>
#include <unordered_map>

class IHXActionHandler;

//! The numbers by which scripts run action lists: a list holds its number while it is
//! registered, and a number is never given to a second list, so a number kept by a script
//! after its list was let go runs nothing instead of another list.
class CHXActionListHandles
{
public:
	CHXActionListHandles() : NextHandle(0) {}
	~CHXActionListHandles();

	//! The list's number, given now (and the list held) when it had none; −1 for a null list,
	//! and once every number was given.
	irr::s32 add(IHXActionHandler* list);
	//! The list that holds the number, or null.
	IHXActionHandler* find(irr::s32 handle) const;
	//! Lets go of the list and its number, when it has one.
	void remove(IHXActionHandler* list);
	void removeAll();

private:
	CHXActionListHandles(const CHXActionListHandles&) = delete;
	CHXActionListHandles& operator=(const CHXActionListHandles&) = delete;

	std::map<irr::s32, IHXActionHandler*> ListsByHandle;
	std::unordered_map<const IHXActionHandler*, irr::s32> HandlesByList;
	irr::s32 NextHandle;
};

#endif
