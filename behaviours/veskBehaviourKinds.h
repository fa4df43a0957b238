#ifndef HX_VESK_BEHAVIOUR_KINDS_H
#define HX_VESK_BEHAVIOUR_KINDS_H

#include <irrTypes.h>

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class ISceneManager;
class ISceneNodeAnimator;
}
}

class IVeskSerializationSupport;

//! What a behaviour class is given at construction.
struct SVeskBehaviourConstruction
{
	irr::scene::ISceneManager* SceneManager;
	irr::gui::ICursorControl* CursorControl;
};

//! One behaviour class of a subsystem: its stored type id, its class name, and how to make it
//! (null for a class this player does not have yet; its records are skipped). The payload
//! interface of what Create made is stored through outSerialization.
struct SVeskBehaviourKind
{
	irr::s32 Type;
	const irr::c8* ClassName;
	irr::scene::ISceneNodeAnimator* (*Create)(const SVeskBehaviourConstruction& construction,
		IVeskSerializationSupport** outSerialization);
};

//! The end of a kind's maker: stores behaviour's payload interface through outSerialization
//! (when given) and answers behaviour.
template <class T>
irr::scene::ISceneNodeAnimator* madeBehaviour(T* behaviour, IVeskSerializationSupport** outSerialization)
{
	if (outSerialization)
		*outSerialization = behaviour;
	return behaviour;
}

//! The table of the behaviours subsystem's classes, the one list of their type ids and names.
irr::u32 getBehaviourKindCount();
const SVeskBehaviourKind& getBehaviourKind(irr::u32 index);

//! The row of typeId, or null.
const SVeskBehaviourKind* findBehaviourKind(irr::s32 typeId);

//! Registers the behaviours subsystem's animator factory on sceneManager; its behaviours are
//! made with cursorControl (may be null: camera and mouse behaviours then see no cursor). The
//! manager gets its event list (CVeskEventBehaviourList); its extension must be attached already.
void registerBehaviourKinds(irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl);

//! Creates the behaviour class of a stored type id with its construction defaults. One
//! reference for the caller; null for an id without a class in this player. The class's
//! payload interface is stored through outSerialization when it is given.
irr::scene::ISceneNodeAnimator* createBehaviour(irr::s32 typeId, irr::scene::ISceneManager* sceneManager,
	irr::gui::ICursorControl* cursorControl, IVeskSerializationSupport** outSerialization = 0);

//! The same for a row of any subsystem's table; null for a row without a maker or no row.
irr::scene::ISceneNodeAnimator* createBehaviourOfKind(const SVeskBehaviourKind* kind,
	irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl,
	IVeskSerializationSupport** outSerialization = 0);

#endif
