#ifndef HX_C_PLAYER_H
#define HX_C_PLAYER_H

#include "actions/CHXActionListHandles.h"
#include "actions/CHXVariableTable.h"
#include "document/SPublishedTrailer.h"
#include "net/INetworkRequestCallback.h"
#include "player/CFrameLimiter.h"
#include "player/CPlayerDeviceFactory.h"
#include "player/CPlayerFullScreen.h"
#include "player/CPlayerGamepads.h"
#include "player/CPlayerMovies.h"
#include "services/IHXControlInterface.h"

#include <IEventReceiver.h>
#include <IReadFile.h>
#include <IReferenceCounted.h>
#include <IrrlichtDevice.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <ITriangleSelector.h>
#include <dimension2d.h>
#include <irrArray.h>
#include <irrString.h>

class CDebugConsole;
class IPlayerFrameObserver;

namespace ondix
{
class ISoundEngine;
}
class CEdrixServices;
class CVeskDocument;
class CVeskScene;
class CVeskWarningAndErrorReceiver;
class CVeskWorldSelector;

//! The application: one per process. The constructor brings the whole system up, run() is
//! the frame loop, OnEvent routes input and log events, the destructor tears down in order.
class CPlayer : public irr::IEventReceiver, public IHXControlInterface, public irr::net::INetworkRequestCallback,
	public virtual irr::IReferenceCounted
{
public:
	//! scriptPath and windowSize may be null (absent).
	CPlayer(bool debug, bool windowed, bool headMountedDisplay, const char* scriptPath,
		const irr::core::dimension2di* windowSize);
	//! The same for a published executable other than the running one, already open (grabbed),
	//! whose device tries are made by makeDevice.
	CPlayer(irr::io::IReadFile* executable, bool debug, bool windowed, const char* scriptPath,
		const irr::core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice);
	~CPlayer() override;

	bool OnEvent(const irr::SEvent& event) override;

	void switchToScene(const irr::c8* name) override;
	void reloadScene(const irr::c8* name) override;
	void switchToDocumentFile(const irr::c8* path) override;
	void setActiveCamera(irr::scene::ISceneNode* camera) override;
	IHXVariable* getVariable(const irr::c8* name, bool create) override;
	void variableChanged(IHXVariable* variable) override;
	irr::IScriptEngine* getScriptEngine() override { return ScriptEngine; }
	void storeOrLoadVariable(IHXVariable* variable, bool load) override;
	irr::physics::IPhysicsSimulation* getPhysicsSimulation() override;
	void setCurrentScriptBehaviour(irr::scene::ISceneNodeAnimator* behaviour) override;
	irr::s32 registerActionList(IHXActionHandler* list) override;
	void releaseActionList(IHXActionHandler* list) override;
	void releaseScriptInstance(irr::s32 index) override { ReleasedScriptInstances.push_back(index); }
	IVeskMovieStream* getMovieStream(const irr::c8* name, bool create, IHXActionHandler* actionsWhenFinished) override;
	irr::net::INetworkSupport* getNetworkSupport() override { return Network; }
	//! The extension-script behaviour whose script runs, or null.
	irr::scene::ISceneNodeAnimator* getCurrentScriptBehaviour() const { return CurrentScriptBehaviour; }
	void setScriptCurrentNode(irr::scene::ISceneNode* node) override { ScriptCurrentNode = node; }
	irr::scene::ISceneNode* getScriptCurrentNode() override { return ScriptCurrentNode; }

	//! Hands the body to the script callback the request was made with.
	void onNetworkRequestFinished(irr::s32 id, const irr::c8* data, irr::s32 length) override;

	//! Adds a line to the debug console; nothing without one.
	void addConsoleLine(const wchar_t* text, bool allowRepeat);
	//! A warning of the player's own, through the engine's log: the console shows it, and so
	//! does every log the device's lines go to.
	void logWarning(const irr::core::stringc& text);
	CDebugConsole* getDebugConsole() const { return Console; }
	irr::scene::ISceneNode* getPendingCamera() const { return PendingCamera; }

	//! The frame loop; returns when the device stops running, at once without a device.
	void run();

	//! One pass of the frame loop at the real time now (ms): sleeps, or draws a frame when
	//! limiter says one is due, which is twice as often while a movie plays.
	CFrameLimiter::E_DECISION runFramePass(CFrameLimiter& limiter, irr::u32 now, bool windowActive);

	//! One frame of the frame loop, as run draws it when a frame is due.
	void drawFrame();

	//! observer (may be null, not grabbed) sees each frame drawFrame completes before it is shown.
	void setFrameObserver(IPlayerFrameObserver* observer) { FrameObserver = observer; }

	//! Gives the window its caption; only hands it to the device when it changed.
	void updateWindowCaption(bool loading);

	//! Makes a scene current. Its first activation builds its world selector and, when it has
	//! no active camera, a default camera; later ones resume it as it was. Null does nothing.
	void activateScene(CVeskScene* scene);

	CVeskDocument* getDocument() const { return Document; }
	//! Null when no device plays sound.
	ondix::ISoundEngine* getSoundEngine() const { return SoundEngine; }
	irr::scene::ISceneManager* getCurrentSceneManager() const { return CurrentSceneManager; }
	//! The current scene's background colour; opaque black without a scene.
	irr::video::SColor getCurrentBackgroundColor() const;

	irr::IrrlichtDevice* getDevice() const { return Device; }
	const SPublishedTrailer& getTrailer() const { return Trailer; }
	bool getCloseOnEscape() const { return CloseOnEscape; }
	void setCloseOnEscape(bool closeOnEscape) { CloseOnEscape = closeOnEscape; }
	bool isInFrameEventCall() const { return InFrameEventCall; }
	const irr::core::stringw& getLastCaption() const { return LastCaption; }
	irr::u32 getFramesDrawn() const { return FramesDrawn; }
	const CPlayerMovies& getMovies() const { return Movies; }
	CPlayerFullScreen& getFullScreen() { return FullScreen; }

	//! The script functions the player calls on input events.
	enum EScriptEventFunction
	{
		ESEF_KEY_DOWN,
		ESEF_KEY_UP,
		ESEF_MOUSE_DOWN,
		ESEF_MOUSE_UP,
		ESEF_COUNT
	};
	//! The name of the script function called on that event; empty turns the call off.
	void setScriptEventFunction(EScriptEventFunction event, const irr::c8* name) { ScriptEventFunctions[event] = name; }
	const irr::core::stringc& getScriptEventFunction(EScriptEventFunction event) const { return ScriptEventFunctions[event]; }
	//! The action list registered under handle, or null.
	IHXActionHandler* getRegisteredActionList(irr::s32 handle) const;

	//! The one player of this process, or null outside its lifetime.
	static CPlayer* getInstance();

private:
	void construct(irr::io::IReadFile* executable, bool windowed, const char* scriptPath,
		const irr::core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice);
	void createDevice(bool windowed, const irr::core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice);
	void showLoadingScreen();
	void keepLoadingScreenUp(irr::u32 loadingStart);
	//! A new document loaded from file (may be null, grabbed as the document's source), with a
	//! fresh receiver; answers the receiver holding the queued embedded scripts (one reference
	//! for the caller). A failure is logged, and its text left in failure when that is given.
	CVeskWarningAndErrorReceiver* loadDocument(irr::io::IReadFile* file, irr::core::stringw* failure);
	//! Behaviours and actions run inside an event or a frame may switch, reload or replace
	//! what that call still walks: a replaced document is kept until the outermost one ends.
	void enterHeldCall();
	void leaveHeldCall();
	void retireDocument();
	//! Removes the meshes and textures that only their caches hold: those of documents that are gone.
	void removeOrphanResources();
	//! Lets the skinned-mesh data of the meshes in the device's cache go, as the device ends.
	void forgetSkinnedMeshData();
	void replaceScriptText(const char* scriptPath);
	void createScriptEngine();
	//! Takes the instances of behaviours that went since the last frame out of the script.
	void releaseScriptInstances();
	//! Runs the embedded scripts the loader queued in receiver, in order, under their names.
	void runQueuedScripts(CVeskWarningAndErrorReceiver* receiver);
	void applyPendingCamera();
	//! Calls the script function registered for a key or mouse button event, if any.
	void callScriptEventFunction(const irr::SEvent& event);
	//! The sound listener goes where the active camera of sceneManager is and looks where it looks.
	void moveSoundListener(irr::scene::ISceneManager* sceneManager);
	void createSoundEngine();
	CVeskScene* findScene(const irr::c8* name);
	//! The node a "#node.property" name is bound to in the current scene ("system": the root).
	irr::scene::ISceneNode* findBoundNode(const irr::c8* name, irr::core::stringc& nodeName,
		irr::core::stringc& property) const;
	void forgetInitializedScene(CVeskScene* scene);
	void showCursorForActiveCamera();
	//! Gives the current scene its physics world, when the document uses physics, with the
	//! world geometry that does not move as its static geometry.
	void createScenePhysics(CVeskWorldSelector* worldSelector);

	irr::IrrlichtDevice* Device = 0;
	SPublishedTrailer Trailer;
	irr::io::IReadFile* ExecutableFile = 0;
	//! The file the current document was read from; reloading a scene reads it again.
	irr::io::IReadFile* DocumentFile = 0;
	irr::video::ITexture* LoadingImage = 0;
	CEdrixServices* Services = 0;
	irr::IScriptEngine* ScriptEngine = 0;
	irr::net::INetworkSupport* Network = 0;
	ondix::ISoundEngine* SoundEngine = 0;
	CDebugConsole* Console = 0;
	CVeskDocument* Document = 0;
	//! Documents replaced during an event or a frame, dropped when the outermost one ends.
	irr::core::array<CVeskDocument*> RetiredDocuments;
	irr::u32 HeldCallDepth = 0;
	CVeskScene* CurrentScene = 0;
	irr::scene::ISceneManager* CurrentSceneManager = 0;
	//! Scenes made current once; what their first activation built is their run-time state.
	irr::core::array<CVeskScene*> InitializedScenes;
	//! Grabbed while pending, so a camera deleted meanwhile cannot dangle.
	irr::scene::ISceneNode* PendingCamera = 0;
	irr::scene::ISceneNodeAnimator* CurrentScriptBehaviour = 0;
	//! Held until the player ends: scripts keep their handles.
	CHXActionListHandles RegisteredActionLists;
	//! Behaviours can go in the middle of a script run, or while the script engine goes.
	irr::core::array<irr::s32> ReleasedScriptInstances;
	irr::scene::ISceneNode* ScriptCurrentNode = 0;
	//! Survive scene and document switches, as the script engine's state does.
	irr::core::stringc ScriptEventFunctions[ESEF_COUNT];
	CHXVariableTable Variables;
	CPlayerMovies Movies;
	CPlayerFullScreen FullScreen{0};
	CPlayerGamepads* Gamepads = 0;
	irr::core::stringw LastCaption;
	irr::u32 FramesDrawn = 0;
	IPlayerFrameObserver* FrameObserver = 0;
	bool Debug = false;
	bool CloseOnEscape = false;
	bool InFrameEventCall = false;
};

#endif
