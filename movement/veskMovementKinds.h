#ifndef HX_VESK_MOVEMENT_KINDS_H
#define HX_VESK_MOVEMENT_KINDS_H

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

//! Registers the factory of the behaviours that move or animate nodes on a timetable on
//! sceneManager, and the movement actions (registerMovementActionKinds).
void registerMovementKinds(irr::scene::ISceneManager* sceneManager);

//! Registers the actions that move or turn nodes over time, which make those behaviours, with
//! every action list, unless they are registered already.
void registerMovementActionKinds();

#endif
