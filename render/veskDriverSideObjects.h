#ifndef HX_VESK_DRIVER_SIDE_OBJECTS_H
#define HX_VESK_DRIVER_SIDE_OBJECTS_H

#include "render/CVeskDriverExtension.h"
#include "render/veskMaterialRenderers.h"

//! The object of class T that driver's program state holds under key, made (new T(driver)) the
//! first time it is asked for and held as long as the driver; null when the driver has no
//! program state (installVeskMaterialRenderers was not called).
template <class T>
T* getDriverSideObject(irr::video::IVideoDriver* driver, const irr::c8* key)
{
	CVeskDriverExtension* extension = getDriverExtension(driver);
	if (!extension)
		return 0;
	if (IVeskSideObject* held = extension->getSideObjects().get(key))
		return static_cast<T*>(held);
	T* object = new T(driver);
	extension->getSideObjects().set(key, object);
	object->drop();
	return object;
}

#endif
