#ifndef HX_VESK_CHARACTER_KINDS_H
#define HX_VESK_CHARACTER_KINDS_H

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

//! Registers the factory of the behaviours that move characters through the world (collision
//! response, keyboard control, third-person camera) on sceneManager, and gives it the watch that
//! has its cameras let go of followed nodes that left the scene.
void registerCharacterKinds(irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl);

#endif
