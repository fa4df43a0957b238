/*
 * Builds the demo's scripted behaviour from action and trigger objects, passing reference counts
 * from step to step. Each make function returns a new action holding one reference, and makeList
 * moves those references into a list. Each add trigger function hands a list to a new trigger
 * animator, drops the list and attaches the trigger to a node. Callers therefore nest the calls
 * and drop neither the actions nor the lists afterwards.
 */
#include "demoActions.h"

#include "actions/CHXActionSetOverlayText.h"
#include "movement/CHXActionChangeSceneNodeRotation.h"
#include "actions/CHXActionChangeSceneNodeTexture.h"
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "actions/CHXActionReloadScene.h"
#include "actions/CHXActionSetOrChangeAVariable.h"
#include "actions/CHXActionStoreLoadVariable.h"
#include "actions/CHXActionSwitchToScene.h"
#include "actions/veskVariableOperand.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "behaviours/CVeskAnimatorTimer.h"
#include "movie/CHXActionPlayMovie.h"

using namespace irr;

namespace
{

// Both fields are set together, so -1 means the current node, while any other id names a fixed
// node.
void target(SHXNodeReference& reference, s32 nodeId)
{
	reference.NodeId = nodeId;
	reference.UseCurrentNode = nodeId == -1;
}

// addAnimator gives the node its own hold, so dropping the creation reference leaves the node as
// the only owner.
void attach(scene::ISceneNode* node, scene::ISceneNodeAnimator* behaviour)
{
	node->addAnimator(behaviour);
	behaviour->drop();
}

// Optional lists may be null, and the drop is skipped for them.
void dropList(CHXActionHandler* list)
{
	if (list)
		list->drop();
}

//! Changes the variable by operation with a constant value.
IHXAction* makeVariableAction(const char* variable, s32 operation, const char* value)
{
	// Value stays a string, and makeAddAction and makeSetAction differ only in the operation
	// passed here.
	CHXActionSetOrChangeAVariable* action = new CHXActionSetOrChangeAVariable();
	action->VariableName = variable;
	action->Operation = operation;
	action->ValueType = EHVT_VALUE;
	action->Value = value;
	return action;
}

} // end anonymous namespace

IHXAction* makeHideAction(s32 nodeId)
{
	CHXActionMakeSceneNodeInvisible* action = new CHXActionMakeSceneNodeInvisible();
	action->Mode = 0;
	target(action->Target, nodeId);
	return action;
}

IHXAction* makeOverlayTextAction(s32 nodeId, const char* text)
{
	CHXActionSetOverlayText* action = new CHXActionSetOverlayText();
	target(action->Target, nodeId);
	action->Text = text;
	return action;
}

IHXAction* makeSwitchAction(const char* sceneName)
{
	CHXActionSwitchToScene* action = new CHXActionSwitchToScene();
	action->SceneName = sceneName;
	return action;
}

IHXAction* makeReloadAction(const char* sceneName)
{
	CHXActionReloadScene* action = new CHXActionReloadScene();
	action->SceneName = sceneName;
	return action;
}

IHXAction* makeTextureAction(s32 nodeId, video::ITexture* texture)
{
	CHXActionChangeSceneNodeTexture* action = new CHXActionChangeSceneNodeTexture();
	target(action->Target, nodeId);
	action->setTexture(texture);
	return action;
}

IHXAction* makeTurnAction(s32 nodeId, const core::vector3df& degrees)
{
	CHXActionChangeSceneNodeRotation* action = new CHXActionChangeSceneNodeRotation();
	action->Mode = CHXActionChangeSceneNodeRotation::EM_ROTATE_BY;
	target(action->Target, nodeId);
	action->Rotation = degrees;
	return action;
}

IHXAction* makeCloneAction(s32 nodeId)
{
	CHXActionCloneSceneNode* action = new CHXActionCloneSceneNode();
	target(action->Target, nodeId);
	return action;
}

IHXAction* makeAddAction(const char* variable, const char* value)
{
	return makeVariableAction(variable, CHXActionSetOrChangeAVariable::EO_ADD, value);
}

IHXAction* makeSetAction(const char* variable, const char* value)
{
	return makeVariableAction(variable, CHXActionSetOrChangeAVariable::EO_SET, value);
}

IHXAction* makeStoreAction(const char* variable, bool load)
{
	CHXActionStoreLoadVariable* action = new CHXActionStoreLoadVariable();
	action->VariableName = variable;
	action->Load = load;
	return action;
}

IHXAction* makePlayMovieAction(s32 nodeId, bool looped, CHXActionHandler* whenEnded, CHXActionHandler* whenFailed)
{
	CHXActionPlayMovie* action = new CHXActionPlayMovie();
	// Play and stop both name DEMO_MOVIE, so a stop action from makeStopMovieAction addresses the
	// movie started here.
	action->FileName = DEMO_MOVIE;
	target(action->Target, nodeId);
	action->Looped = looped;
	action->setActionsOnVideoEnded(whenEnded);
	action->setActionsOnError(whenFailed);
	// The movie action is given both lists before they are dropped, which consumes the caller's
	// references to them; either may be null.
	dropList(whenEnded);
	dropList(whenFailed);
	return action;
}

IHXAction* makeStopMovieAction()
{
	// No target is set, only the file name and the stop command.
	CHXActionPlayMovie* action = new CHXActionPlayMovie();
	action->FileName = DEMO_MOVIE;
	action->Command = CHXActionPlayMovie::EC_STOP;
	return action;
}

CHXActionHandler* makeList(std::initializer_list<IHXAction*> actions)
{
	CHXActionHandler* list = new CHXActionHandler(0);
	for (IHXAction* action : actions)
	{
		// Each action's reference passes to the list, so actions should come fresh from the make
		// functions and not be used by the caller afterwards. An empty initializer gives a handler
		// with no actions.
		list->addAction(action);
		action->drop();
	}
	return list;
}

void addClickTrigger(scene::ISceneNode* node, CHXActionHandler* actions)
{
	scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(node->getSceneManager());
	// The trigger receives the list before it is dropped, so the caller's reference to actions is
	// consumed here.
	click->setActions(actions);
	dropList(actions);
	attach(node, click);
}

void addHoverTrigger(scene::ISceneNode* node, CHXActionHandler* enter, CHXActionHandler* leave)
{
	scene::CVeskAnimatorOnMouseMove* hover = new scene::CVeskAnimatorOnMouseMove(node->getSceneManager(), 0);
	// Either list may be null, for a node that reacts only on entering or only on leaving.
	hover->setEnterActions(enter);
	hover->setLeaveActions(leave);
	dropList(enter);
	dropList(leave);
	attach(node, hover);
}

void addTimerTrigger(scene::ISceneNode* node, s32 intervalMs, CHXActionHandler* actions)
{
	scene::CVeskAnimatorTimer* timer = new scene::CVeskAnimatorTimer(node->getSceneManager());
	timer->IntervalMs = intervalMs;
	timer->setActions(actions);
	dropList(actions);
	attach(node, timer);
}

void addKeyTrigger(scene::ISceneNode* node, EKEY_CODE key, CHXActionHandler* actions)
{
	scene::CVeskAnimatorOnKeyPress* press = new scene::CVeskAnimatorOnKeyPress(node->getSceneManager());
	press->KeyCode = key;
	press->setActions(actions);
	dropList(actions);
	attach(node, press);
}

void addFirstFrameTrigger(scene::ISceneNode* node, CHXActionHandler* actions, bool alsoOnReload)
{
	scene::CVeskAnimatorOnFirstFrame* first = new scene::CVeskAnimatorOnFirstFrame(node->getSceneManager());
	first->AlsoOnReload = alsoOnReload;
	first->setActions(actions);
	dropList(actions);
	attach(node, first);
}
