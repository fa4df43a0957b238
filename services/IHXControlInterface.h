#ifndef HX_I_HX_CONTROL_INTERFACE_H
#define HX_I_HX_CONTROL_INTERFACE_H

#include <irrTypes.h>

namespace irr
{
class IScriptEngine;
namespace physics
{
class IPhysicsSimulation;
}
namespace net
{
class INetworkSupport;
}
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
}
}

class IHXActionHandler;
class IHXVariable;
class IVeskMovieStream;

//! What behaviours, actions and scripts may ask of the running application. The player
//! implements it; they reach it through the services object.
class IHXControlInterface
{
public:
	virtual ~IHXControlInterface() {}

	//! Makes the first scene of exactly that name current; unknown names are reported.
	virtual void switchToScene(const irr::c8* name) = 0;
	//! Rebuilds that scene from the document file; makes it current again when it was.
	virtual void reloadScene(const irr::c8* name) = 0;
	//! Replaces the document with the one in that file and starts its start scene.
	virtual void switchToDocumentFile(const irr::c8* path) = 0;
	//! The camera becomes active at the end of the frame, once it is in the current scene.
	virtual void setActiveCamera(irr::scene::ISceneNode* camera) = 0;
	//! One reference for the caller, or null.
	virtual IHXVariable* getVariable(const irr::c8* name, bool create) = 0;
	//! Writes a variable bound to a node property back to the node.
	virtual void variableChanged(IHXVariable* variable) = 0;
	//! The application's script engine, or null.
	virtual irr::IScriptEngine* getScriptEngine() = 0;
	//! The physics world of the current scene; null without one.
	virtual irr::physics::IPhysicsSimulation* getPhysicsSimulation() = 0;
	//! Loads the variable from, or stores it in, the application's persistent store.
	virtual void storeOrLoadVariable(IHXVariable* variable, bool load) = 0;
	//! Holds an extension-script behaviour for the script functions; anything else holds none.
	virtual void setCurrentScriptBehaviour(irr::scene::ISceneNodeAnimator* behaviour) = 0;
	//! A handle by which scripts reach list (grabbed); the same list keeps its handle.
	virtual irr::s32 registerActionList(IHXActionHandler* list) = 0;
	//! Lets go of a registered list, whose owner goes; its handle then runs nothing, and is
	//! never given to another list.
	virtual void releaseActionList(IHXActionHandler* list) = 0;
	//! The script instance that a behaviour keeps under index goes with the behaviour; it is let
	//! go after the frame, never while a script runs.
	virtual void releaseScriptInstance(irr::s32 index) = 0;
	//! The movie of that name that plays, one reference for the caller. Without one, create
	//! opens the file (null when it cannot play it, logged), and actionsWhenFinished (grabbed,
	//! may be null) run once when that movie has ended while its scene is current.
	virtual IVeskMovieStream* getMovieStream(const irr::c8* name, bool create, IHXActionHandler* actionsWhenFinished) = 0;
	//! The HTTP requests of the application, or null.
	virtual irr::net::INetworkSupport* getNetworkSupport() = 0;
	//! The node whose script is running (not grabbed).
	virtual void setScriptCurrentNode(irr::scene::ISceneNode* node) = 0;
	virtual irr::scene::ISceneNode* getScriptCurrentNode() = 0;
};

#endif
