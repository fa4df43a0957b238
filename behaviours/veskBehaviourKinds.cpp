/*
 * Holds the table of behaviour kinds this subsystem makes: each row pairs a type code with a class
 * name and a creator. The lookup, creation and registration entry points are built on it. The
 * creator templates choose which constructor arguments a class takes. registerBehaviourKinds gives
 * one manager a factory over this table and an event list.
 */
#include "behaviours/veskBehaviourKinds.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "behaviours/CVeskAnimatorCameraModelViewer.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnCollide.h"
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "behaviours/CVeskAnimatorTimer.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "format/veskTypeCodes.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

// For classes constructed from the scene manager alone.
template <class T>
scene::ISceneNodeAnimator* createWithManager(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new T(construction.SceneManager), outSerialization);
}

// For classes that also take the device's cursor control.
template <class T>
scene::ISceneNodeAnimator* createWithCursor(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new T(construction.SceneManager, construction.CursorControl), outSerialization);
}

const SVeskBehaviourKind BEHAVIOUR_KINDS[] = {
	{ EVBT_CAMERA_FPS, "CVeskAnimatorCameraFPS", &createWithCursor<scene::CVeskAnimatorCameraFPS> },
	{ EVBT_CAMERA_MODEL_VIEWER, "CVeskAnimatorCameraModelViewer", &createWithCursor<scene::CVeskAnimatorCameraModelViewer> },
	{ EVBT_ON_CLICK, "CVeskAnimatorOnClick", &createWithManager<scene::CVeskAnimatorOnClick> },
	{ EVBT_ON_COLLIDE, "CVeskAnimatorOnCollide", &createWithManager<scene::CVeskAnimatorOnCollide> },
	{ EVBT_ON_MOUSE_MOVE, "CVeskAnimatorOnMouseMove", &createWithCursor<scene::CVeskAnimatorOnMouseMove> },
	{ EVBT_TIMER, "CVeskAnimatorTimer", &createWithManager<scene::CVeskAnimatorTimer> },
	{ EVBT_ON_KEY_PRESS, "CVeskAnimatorOnKeyPress", &createWithManager<scene::CVeskAnimatorOnKeyPress> },
	{ EVBT_ON_FIRST_FRAME, "CVeskAnimatorOnFirstFrame", &createWithManager<scene::CVeskAnimatorOnFirstFrame> },
};

// Derived from the array, so adding a row needs no other change.
const u32 BEHAVIOUR_KIND_COUNT = sizeof(BEHAVIOUR_KINDS) / sizeof(BEHAVIOUR_KINDS[0]);

} // end anonymous namespace

u32 getBehaviourKindCount()
{
	return BEHAVIOUR_KIND_COUNT;
}

// The index is not checked; it must be below getBehaviourKindCount().
const SVeskBehaviourKind& getBehaviourKind(u32 index)
{
	return BEHAVIOUR_KINDS[index];
}

const SVeskBehaviourKind* findBehaviourKind(s32 typeId)
{
	// The first row with the type wins; null when none matches.
	for (const SVeskBehaviourKind& kind : BEHAVIOUR_KINDS)
		if (kind.Type == typeId)
			return &kind;
	return 0;
}

void registerBehaviourKinds(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
{
	// The manager takes its own reference on registering the factory. The drop right after
	// releases the one from new, leaving the manager as the only holder.
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, cursorControl, BEHAVIOUR_KINDS, BEHAVIOUR_KIND_COUNT);
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	factory->drop();
	// Every manager that gets the factory also gets an event list.
	attachEventBehaviourList(sceneManager);
}

scene::ISceneNodeAnimator* createBehaviour(s32 typeId, scene::ISceneManager* sceneManager,
	gui::ICursorControl* cursorControl, IVeskSerializationSupport** outSerialization)
{
	return createBehaviourOfKind(findBehaviourKind(typeId), sceneManager, cursorControl, outSerialization);
}

scene::ISceneNodeAnimator* createBehaviourOfKind(const SVeskBehaviourKind* kind, scene::ISceneManager* sceneManager,
	gui::ICursorControl* cursorControl, IVeskSerializationSupport** outSerialization)
{
	// Cleared first, so the caller sees null on every path that makes nothing.
	if (outSerialization)
		*outSerialization = 0;
	// An unknown type, or a row without a creator, makes nothing.
	if (!kind || !kind->Create)
		return 0;
	const SVeskBehaviourConstruction construction = { sceneManager, cursorControl };
	return kind->Create(construction, outSerialization);
}
