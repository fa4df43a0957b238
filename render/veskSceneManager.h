#ifndef HX_VESK_SCENE_MANAGER_H
#define HX_VESK_SCENE_MANAGER_H

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

#include "render/CVeskSceneManagerExtension.h"

//! Makes extension the one getSceneExtension answers for sceneManager. The caller keeps it alive
//! exactly as long as the manager (see createVeskSceneManager).
void attachSceneExtension(irr::scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension);

//! The extension object of a scene manager made by createVeskSceneManager, or null.
CVeskSceneManagerExtension* getSceneExtension(irr::scene::ISceneManager* sceneManager);

//! Makes getSceneExtension answer null for sceneManager; used while the manager is destroyed.
void forgetSceneExtension(irr::scene::ISceneManager* sceneManager);

//! The side object that sceneManager's extension holds under key, or null.
IVeskSideObject* getSceneSideObject(irr::scene::ISceneManager* sceneManager, const irr::c8* key);

//! Gives sceneManager's extension a new T, made with arguments, under key; nothing happens when
//! the manager has no extension or already holds an object under key.
template <class T, class... TArguments>
void attachSceneSideObject(irr::scene::ISceneManager* sceneManager, const irr::c8* key, TArguments... arguments)
{
	CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager);
	if (!extension || extension->getSideObjects().get(key))
		return;
	T* object = new T(arguments...);
	extension->getSideObjects().set(key, object);
	object->drop();
}

#endif
