/*
 * Maps stored action type numbers to the functions that make those actions. It holds this
 * subsystem's own table and a list of tables that other subsystems add at start-up. findActionKind
 * searches the added tables from the newest to the oldest and the built-in table last, so a newer
 * row of a type wins. A row with no maker is passed over and the search goes on, so such a row
 * never hides an older row that has a maker.
 */
#include "actions/veskActionKinds.h"
#include "actions/CHXActionChangeSceneNodeScale.h"
#include "actions/CHXActionChangeSceneNodeTexture.h"
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionDoInTheFuture.h"
#include "actions/CHXActionIf.h"
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "actions/CHXActionOpenWebpage.h"
#include "actions/CHXActionQuitApplication.h"
#include "actions/CHXActionReloadScene.h"
#include "actions/CHXActionRestartBehaviors.h"
#include "actions/CHXActionSetActiveCamera.h"
#include "actions/CHXActionSetOrChangeAVariable.h"
#include "actions/CHXActionSetOverlayText.h"
#include "actions/CHXActionSetSceneNodeAnimation.h"
#include "actions/CHXActionStoreLoadVariable.h"
#include "actions/CHXActionSwitchToScene.h"
#include "format/veskTypeCodes.h"

#include <irrArray.h>

using namespace irr;

namespace
{

// Maker for classes built with no arguments; the device is ignored.
template <class T>
IHXAction* create(IrrlichtDevice*)
{
	return new T();
}

// The one maker in this table that uses the device, which it hands to the quit action.
IHXAction* createQuit(IrrlichtDevice* device)
{
	return new CHXActionQuitApplication(device);
}

// Later subsystems register their own tables: the script subsystem its action (7), extension/
// scripted ones (24), sound/ its three (5, 6, 26), movie/ playing movies (25), movement/ the moves over time (1, 2, 12),
// which make its behaviours, and gameai/ shooting (13).
const SHXActionKind ACTION_KINDS[] = {
	{ EHAT_MAKE_SCENE_NODE_INVISIBLE, "CHXActionMakeSceneNodeInvisible", &create<CHXActionMakeSceneNodeInvisible> },
	{ EHAT_CHANGE_SCENE_NODE_SCALE, "CHXActionChangeSceneNodeScale", &create<CHXActionChangeSceneNodeScale> },
	{ EHAT_CHANGE_SCENE_NODE_TEXTURE, "CHXActionChangeSceneNodeTexture", &create<CHXActionChangeSceneNodeTexture> },
	{ EHAT_OPEN_WEBPAGE, "CHXActionOpenWebpage", &create<CHXActionOpenWebpage> },
	{ EHAT_SET_SCENE_NODE_ANIMATION, "CHXActionSetSceneNodeAnimation", &create<CHXActionSetSceneNodeAnimation> },
	{ EHAT_SWITCH_TO_SCENE, "CHXActionSwitchToScene", &create<CHXActionSwitchToScene> },
	{ EHAT_SET_ACTIVE_CAMERA, "CHXActionSetActiveCamera", &create<CHXActionSetActiveCamera> },
	{ EHAT_QUIT_APPLICATION, "CHXActionQuitApplication", &createQuit },
	{ EHAT_SET_OVERLAY_TEXT, "CHXActionSetOverlayText", &create<CHXActionSetOverlayText> },
	{ EHAT_SET_OR_CHANGE_A_VARIABLE, "CHXActionSetOrChangeAVariable", &create<CHXActionSetOrChangeAVariable> },
	{ EHAT_IF, "CHXActionIf", &create<CHXActionIf> },
	{ EHAT_RESTART_BEHAVIORS, "CHXActionRestartBehaviors", &create<CHXActionRestartBehaviors> },
	{ EHAT_STORE_LOAD_VARIABLE, "CHXActionStoreLoadVariable", &create<CHXActionStoreLoadVariable> },
	{ EHAT_RELOAD_SCENE, "CHXActionReloadScene", &create<CHXActionReloadScene> },
	{ EHAT_DO_IN_THE_FUTURE, "CHXActionDoInTheFuture", &create<CHXActionDoInTheFuture> },
	{ EHAT_CLONE_SCENE_NODE, "CHXActionCloneSceneNode", &create<CHXActionCloneSceneNode> },
	{ EHAT_DELETE_SCENE_NODE, "CHXActionDeleteSceneNode", &create<CHXActionDeleteSceneNode> },
};

// Points at the caller's rows and does not copy them, so the caller's array must outlive every
// lookup.
struct SActionKindTable
{
	const SHXActionKind* Kinds;
	u32 Count;
};

// A function-local static is built on first use, so registering from another file's start-up code
// never meets an unconstructed list.
core::array<SActionKindTable>& getAddedTables()
{
	static core::array<SActionKindTable> tables;
	return tables;
}

// Linear scan that returns the first row of the type whose Create is set. Rows of that type with a
// null Create are skipped and the scan continues, so on a miss the caller moves on to the next
// table.
const SHXActionKind* findMakerIn(const SHXActionKind* kinds, u32 count, s32 type)
{
	for (u32 i = 0; i < count; ++i)
		if (kinds[i].Type == type && kinds[i].Create)
			return &kinds[i];
	return 0;
}

} // end anonymous namespace

// A null pointer or a zero count adds nothing. Tables are appended, so their order is the order of
// registration.
void registerActionKinds(const SHXActionKind* kinds, u32 count)
{
	if (kinds && count > 0)
		getAddedTables().push_back(SActionKindTable{ kinds, count });
}

// Only added tables are dropped; ACTION_KINDS is not part of this list and is still searched.
void forgetRegisteredActionKinds()
{
	getAddedTables().clear();
}

// Example: if a subsystem registers a row for EHAT_IF with a maker, that row is returned and
// CHXActionIf is never made.
const SHXActionKind* findActionKind(s32 type)
{
	const core::array<SActionKindTable>& tables = getAddedTables();
	// Counts down from size to 0. The test i-- > 0 stops before the unsigned index wraps: with two
	// tables, i takes 1, then 0, then the loop ends.
	for (u32 i = tables.size(); i-- > 0;)
		if (const SHXActionKind* kind = findMakerIn(tables[i].Kinds, tables[i].Count, type))
			return kind;
	// Reached only when no added table has a row with a maker for this type.
	return findMakerIn(ACTION_KINDS, sizeof(ACTION_KINDS) / sizeof(ACTION_KINDS[0]), type);
}
