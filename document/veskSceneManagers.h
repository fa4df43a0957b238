#ifndef HX_VESK_SCENE_MANAGERS_H
#define HX_VESK_SCENE_MANAGERS_H

namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ISceneManager;
}
}

//! A new, empty scene manager made by the device's scene manager (nodes are not copied),
//! carrying the program's extension object, with the node classes and behaviours of every
//! subsystem registered on it (made with the device's cursor control). One reference for the
//! caller. The loader makes one per scene; this is the one place that knows every subsystem
//! registering kinds on a manager.
irr::scene::ISceneManager* createVeskSceneManager(irr::IrrlichtDevice* device);

#endif
