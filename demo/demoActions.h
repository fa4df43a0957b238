#ifndef HX_DEMO_ACTIONS_H
#define HX_DEMO_ACTIONS_H

#include <irrlicht.h>

#include <initializer_list>

class CHXActionHandler;
class IHXAction;

//! The demo's action makers (one reference each) and its trigger makers, which attach a
//! trigger with its lists to a node. A node id of -1 means the node the list runs for.
IHXAction* makeHideAction(irr::s32 nodeId);
IHXAction* makeSwitchAction(const char* sceneName);
IHXAction* makeReloadAction(const char* sceneName);
IHXAction* makeTextureAction(irr::s32 nodeId, irr::video::ITexture* texture);
IHXAction* makeTurnAction(irr::s32 nodeId, const irr::core::vector3df& degrees);
IHXAction* makeCloneAction(irr::s32 nodeId);
IHXAction* makeAddAction(const char* variable, const char* value);
//! Sets the variable to the value as a string.
IHXAction* makeSetAction(const char* variable, const char* value);
IHXAction* makeStoreAction(const char* variable, bool load);
IHXAction* makeOverlayTextAction(irr::s32 nodeId, const char* text);

//! The demo's movie, encoded by the build beside the published demo, where the player finds it.
const char* const DEMO_MOVIE = "helixpane-demo-clip.mkv";
//! Plays the demo's movie on the node's first material or overlay; whenEnded and whenFailed
//! (may be null) run when it ends or cannot play.
IHXAction* makePlayMovieAction(irr::s32 nodeId, bool looped, CHXActionHandler* whenEnded = 0,
	CHXActionHandler* whenFailed = 0);
IHXAction* makeStopMovieAction();

//! A list holding the actions (their references pass to it). One reference for the caller.
CHXActionHandler* makeList(std::initializer_list<IHXAction*> actions);

void addClickTrigger(irr::scene::ISceneNode* node, CHXActionHandler* actions);
void addHoverTrigger(irr::scene::ISceneNode* node, CHXActionHandler* enter, CHXActionHandler* leave);
void addTimerTrigger(irr::scene::ISceneNode* node, irr::s32 intervalMs, CHXActionHandler* actions);
void addKeyTrigger(irr::scene::ISceneNode* node, irr::EKEY_CODE key, CHXActionHandler* actions);
//! alsoOnReload: the actions run again in the scene rebuilt by a reload.
void addFirstFrameTrigger(irr::scene::ISceneNode* node, CHXActionHandler* actions, bool alsoOnReload = false);

#endif
