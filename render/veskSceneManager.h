#ifndef HX_VESK_SCENE_MANAGER_H
#define HX_VESK_SCENE_MANAGER_H

namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ISceneManager;
}
}

class CVeskSceneManagerExtension;

//! A new, empty scene manager made by the device's scene manager (nodes are not copied),
//! carrying the program's extension object, with the node classes and behaviours of every
//! subsystem registered on it (made with the device's cursor control). One reference for the caller.
irr::scene::ISceneManager* createVeskSceneManager(irr::IrrlichtDevice* device);

//! The extension object of a scene manager made by createVeskSceneManager, or null.
CVeskSceneManagerExtension* getSceneExtension(irr::scene::ISceneManager* sceneManager);

//! Makes getSceneExtension answer null for sceneManager; used while the manager is destroyed.
void forgetSceneExtension(irr::scene::ISceneManager* sceneManager);

#endif
