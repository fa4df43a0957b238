#ifndef HX_C_VESK_FOLLOWER_WATCH_H
#define HX_C_VESK_FOLLOWER_WATCH_H

#include "render/IVeskSideObject.h"

#include <irrArray.h>

namespace irr
{
namespace scene
{
class CVeskAnimator3rdPersonCamera;
class ISceneManager;
}
}

//! The third-person cameras of one scene that hold a followed node. A camera a script hung below
//! the node it follows is held by that node, and holds it: once the node leaves the scene, nothing
//! but the camera's next frame would let go, and a camera out of the scene has none. So after
//! every frame, and when the scene manager goes, each camera here is told to let go of a followed
//! node that is no longer in the scene.
class CVeskFollowerWatch : public IVeskSideObject
{
public:
	//! Not held: a camera leaves the list before it is destroyed.
	void add(irr::scene::CVeskAnimator3rdPersonCamera* follower);
	void remove(irr::scene::CVeskAnimator3rdPersonCamera* follower);

	void onFrameDrawn(irr::u32 timeMs) override;
	void onSceneManagerGone() override;

private:
	//! Tells every follower to let go of its node; all nodes, or those out of the scene.
	void letGo(bool all);

	irr::core::array<irr::scene::CVeskAnimator3rdPersonCamera*> Followers;
};

//! Gives sceneManager its watch of followers; done once for every manager that makes cameras.
void attachFollowerWatch(irr::scene::ISceneManager* sceneManager);
//! The watch of followers of sceneManager, or null when it has none.
CVeskFollowerWatch* getFollowerWatch(irr::scene::ISceneManager* sceneManager);

#endif
