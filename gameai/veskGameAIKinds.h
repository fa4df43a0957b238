#ifndef HX_VESK_GAME_AI_KINDS_H
#define HX_VESK_GAME_AI_KINDS_H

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

//! Registers the game characters' behaviour factory on sceneManager and, once, the shoot action.
void registerGameAIKinds(irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl);

#endif
