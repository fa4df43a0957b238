#ifndef HX_VESK_PHYSICS_KINDS_H
#define HX_VESK_PHYSICS_KINDS_H

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class ISceneManager;
}
}

//! Registers the physics behaviours' factory on sceneManager and gives it its physics world
//! side object (empty until the scene's first activation). The manager's extension must be
//! attached already.
void registerPhysicsKinds(irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl);

#endif
