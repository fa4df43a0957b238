#ifndef HX_VESK_SCENE_MANAGER_H
#define HX_VESK_SCENE_MANAGER_H

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

class CVeskSceneManagerExtension;

//! Makes extension the one getSceneExtension answers for sceneManager. The caller keeps it alive
//! exactly as long as the manager (see createVeskSceneManager).
void attachSceneExtension(irr::scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension);

//! The extension object of a scene manager made by createVeskSceneManager, or null.
CVeskSceneManagerExtension* getSceneExtension(irr::scene::ISceneManager* sceneManager);

//! Makes getSceneExtension answer null for sceneManager; used while the manager is destroyed.
void forgetSceneExtension(irr::scene::ISceneManager* sceneManager);

#endif
