#ifndef HX_C_VESK_SIDE_OBJECTS_H
#define HX_C_VESK_SIDE_OBJECTS_H

#include "render/IVeskSideObject.h"

#include <irrArray.h>

//! The side objects of one scene manager or video driver, each under a key that its folder
//! names once (a string constant of that folder). Objects are held; a manager's are told of
//! frames and of the manager's end in the order they were set, and dropped in that order.
class CVeskSideObjects
{
public:
	CVeskSideObjects() {}
	~CVeskSideObjects();

	//! Holds object under key, dropping what the key held before; null empties the key.
	void set(const irr::c8* key, IVeskSideObject* object);
	//! The object under key, or null.
	IVeskSideObject* get(const irr::c8* key) const;

	void frameDrawn(irr::u32 timeMs);
	void sceneManagerGone();

private:
	CVeskSideObjects(const CVeskSideObjects&) = delete;
	CVeskSideObjects& operator=(const CVeskSideObjects&) = delete;

	struct SEntry
	{
		const irr::c8* Key;
		IVeskSideObject* Object;
	};
	irr::s32 find(const irr::c8* key) const;
	//! Calls tell on every object, holding it for the call; objects set meanwhile are told too.
	template <class Tell>
	void tellEach(Tell tell);

	irr::core::array<SEntry> Entries;
};

#endif
