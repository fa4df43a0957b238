/*
 * Plays the document published inside an executable. Construction reads the trailer and opens the
 * device at a fitted size, then shows the loading screen. It then makes the sound engine, the
 * services, the document, the script engine and the start scene, in that order. run turns the
 * device loop into frames drawn by drawFrame, and OnEvent routes each device event to the console,
 * the gamepads, the full-screen keys, the script handlers and the scene's behaviours. A held-call
 * depth is raised around each frame, each event and the start-up scripts; a document replaced
 * inside them stays alive until the outermost call ends.
 */
#include "player/CPlayer.h"

#include "actions/IHXActionHandler.h"
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "extension/CVeskAnimatorExtensionScript.h"
#include "scene/veskBehaviours.h"
#include "document/CVeskDocument.h"
#include "document/publishedExecutable.h"
#include "fonts/veskFonts.h"
#include "physics/CBulletPhysicsSimulation.h"
#include "physics/CVeskScenePhysics.h"
#include "physics/veskStaticPhysicsGeometry.h"
#include "platform/CDisplayKeeper.h"
#include "platform/applicationSupportFolder.h"
#include "platform/ownExecutablePath.h"
#include "platform/wholeFile.h"
#include "player/CDebugConsole.h"
#include "player/CEdrixServices.h"
#include "player/CLoadingScreen.h"
#include "player/CPlayerDeviceFactory.h"
#include "movie/createMovieStream.h"
#include "player/IPlayerFrameObserver.h"
#include "player/playerDrawingScriptFunctions.h"
#include "player/playerExtensionScriptFunctions.h"
#include "player/playerRenderTargetScriptFunctions.h"
#include "player/playerShaderScriptFunctions.h"
#include "player/playerGameScriptFunctions.h"
#include "player/playerInputScriptFunctions.h"
#include "player/playerProgramScriptFunctions.h"
#include "player/playerNetworkScriptFunctions.h"
#include "net/INetworkSupport.h"
#include "net/createNetworkSupport.h"
#include "services/CVeskWarningAndErrorReceiver.h"
#include "services/foreignFileNames.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskPostEffects.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskScene.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "script/CSpidermonkeyScriptEngine.h"
#include "script/selfHostedCode.h"
#include "script/scriptPlayerFunctions.h"
#include "script/veskScriptActionKinds.h"
#include "sound/CSoundLogToEngineLogger.h"
#include "sound/COndixSoundEngine.h"
#include "sound/createSoundDevice.h"
#include "sound/ondixVersion.h"

#include <ICursorControl.h>
#include <ILogger.h>
#include <IMeshCache.h>
#include <IGUIEnvironment.h>
#include <IMetaTriangleSelector.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <Keycodes.h>
#include <irrlicht.h>

using namespace irr;

namespace
{

// The player set by the last construct and cleared by its destructor; getInstance answers it or
// null.
CPlayer* ThePlayer = 0;

} // end anonymous namespace

CPlayer* CPlayer::getInstance()
{
	return ThePlayer;
}

// Reads the player's own executable; when its path is unknown, construct gets no file. construct
// grabs what it keeps, so this reference is dropped afterwards.
CPlayer::CPlayer(bool debug, bool windowed, bool headMountedDisplay, const char* scriptPath,
	const core::dimension2di* windowSize)
	: Debug(debug)
{
	// This player has no head-mounted display mode.
	(void)headMountedDisplay;
	const io::path ownPath = hx::platform::getOwnExecutablePath();
	io::IReadFile* executable = ownPath.size() ? io::createReadFile(ownPath) : 0;
	construct(executable, windowed, scriptPath, windowSize, irr::createDeviceEx);
	if (executable)
		executable->drop();
}

// The caller keeps its own reference to executable and chooses how the device is made.
CPlayer::CPlayer(io::IReadFile* executable, bool debug, bool windowed, const char* scriptPath,
	const core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice)
	: Debug(debug)
{
	construct(executable, windowed, scriptPath, windowSize, makeDevice);
}

void CPlayer::construct(io::IReadFile* executable, bool windowed, const char* scriptPath,
	const core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice)
{
	// Set first, so that getInstance answers this player for everything construct calls.
	ThePlayer = this;

	ExecutableFile = executable;
	if (ExecutableFile)
		ExecutableFile->grab();
	// The trailer supplies the window size, the flags, the frame limit and the loading look used
	// by the steps after it.
	readPublishedTrailer(ExecutableFile, Trailer);

	createDevice(windowed, windowSize, makeDevice);
	// Without a device nothing further is made, and run then returns at once.
	if (!Device)
		return;
	FullScreen = CPlayerFullScreen(Device);
	Gamepads = new CPlayerGamepads(Device, this, ExecutableFile ? ExecutableFile->getFileName().c_str() : "");

	showLoadingScreen();
	// Measured after the first frame is presented, so the minimum display time counts from when
	// the screen is visible.
	const u32 loadingStart = Device->getTimer()->getRealTime();

	createSoundEngine();
	Services = new CEdrixServices(Device);
	// Before the document: its action lists make script actions.
	registerScriptActionKinds();
	Services->setSoundEngine(SoundEngine);
	// Dropped once loaded, because loadDocument takes its own hold in DocumentFile.
	io::IReadFile* documentFile = openDocumentFile(ExecutableFile, Trailer);
	core::stringw loadFailure;
	// The receiver collects the load's warnings, among them the embedded scripts that
	// runQueuedScripts runs below; this reference is dropped at the end.
	CVeskWarningAndErrorReceiver* receiver = loadDocument(documentFile, &loadFailure);
	if (documentFile)
		documentFile->drop();
	Services->setControlInterface(this);
	Network = net::createNetworkSupport(Device->getLogger());

	// In debug mode the console is added and Escape closes the device.
	if (Debug)
	{
		Console = new CDebugConsole(Device->getGUIEnvironment(), getVeskFontOrBuiltIn(Device, CDebugConsole::FONT),
			core::dimension2du(u32(Trailer.windowWidth), u32(Trailer.windowHeight)));
		CloseOnEscape = true;
		// Logged while there was no console to show it.
		if (loadFailure.size())
			addConsoleLine(loadFailure.c_str(), false);
	}

	// The caption now loses the loading text and gains the document's title.
	updateWindowCaption(false);

	createScriptEngine();

	// loadDocument always leaves a document, so the start scene can be asked for, and it is active
	// before any script runs.
	activateScene(Document->getStartScene());

	// A script file given by the caller takes the place of the document's own script text.
	if (scriptPath)
		replaceScriptText(scriptPath);
	// The scripts may switch the scene or replace the document they came with.
	enterHeldCall();
	if (!Document->getScriptText().empty())
		ScriptEngine->executeCode(Document->getScriptText().c_str());
	// Embedded scripts run after the document's main script, in the order the load reported them.
	runQueuedScripts(receiver);
	leaveHeldCall();
	receiver->drop();

	// Sleeps away what is left of the minimum display time.
	keepLoadingScreenUp(loadingStart);
}

CPlayer::~CPlayer()
{
	// Teardown order: documents and files first, then what their scenes use, the device late, the
	// services last but the executable.
	delete Gamepads;
	if (Document)
		Document->drop();
	// Documents still waiting for the end of a held call go along with the current one.
	for (u32 i = 0; i < RetiredDocuments.size(); ++i)
		RetiredDocuments[i]->drop();
	if (DocumentFile)
		DocumentFile->drop();
	RegisteredActionLists.removeAll();
	setCurrentScriptBehaviour(0);
	Variables.clear();
	// Their sounds go before the engine, their textures before the device.
	Movies.remove(false);
	if (Services)
		Services->setSoundEngine(0);
	if (SoundEngine)
	{
		// Nodes of scenes still held may keep the engine a little longer than the device.
		SoundEngine->setLogReceiver(0);
		SoundEngine->drop();
	}
	if (PendingCamera)
		PendingCamera->drop();
	if (CurrentSceneManager)
		CurrentSceneManager->drop();
	if (ScriptEngine)
		ScriptEngine->drop();
	delete Console;
	// Requests still running end here, unreported; failures were logged through the device.
	if (Network)
		Network->drop();
	// Skinned-mesh data is detached while the device and its mesh cache still exist.
	if (Device)
	{
		forgetSkinnedMeshData();
		Device->drop();
	}
	if (Services)
	{
		// Behaviours of scenes held elsewhere may still ask for the player while they go.
		Services->setControlInterface(0);
		Services->drop();
	}
	if (ExecutableFile)
		ExecutableFile->drop();
	// Cleared last, so getInstance answers this player while its members are released.
	ThePlayer = 0;
}

void CPlayer::createDevice(bool windowed, const core::dimension2di* windowSize, CPlayerDeviceFactory::DeviceMaker makeDevice)
{
	// The size queries open and close connections before the device opens its own.
	const hx::platform::CDisplayKeeper displayKeeper;
	const core::dimension2du desktop = CPlayerDeviceFactory::queryDesktopSize(this);
	// An explicit window size wins. Otherwise a full-screen start with the desktop-size flag takes
	// the desktop size when it is known, for example 1920 × 1080.
	if (windowSize)
	{
		Trailer.windowWidth = windowSize->Width;
		Trailer.windowHeight = windowSize->Height;
	}
	else if (!windowed && (Trailer.flags & SPublishedTrailer::ETF_USE_DESKTOP_SIZE) && desktop.Width > 0 && desktop.Height > 0)
	{
		Trailer.windowWidth = s32(desktop.Width);
		Trailer.windowHeight = s32(desktop.Height);
	}
	// A size the display cannot show ends the process in the windowing system or gives a
	// window nobody sees.
	const core::dimension2du fitted = CPlayerDeviceFactory::fitWindowSize(Trailer.windowWidth, Trailer.windowHeight, desktop);
	// The fitted size is written back, so later readers of the trailer, such as the console, see
	// the real window size.
	Trailer.windowWidth = s32(fitted.Width);
	Trailer.windowHeight = s32(fitted.Height);
	Device = CPlayerDeviceFactory::createDevice(CPlayerDeviceFactory::makeParameters(Trailer, windowed, 0, this), makeDevice);
	// Before anything else adds renderers, so that the program's types get their stored numbers.
	if (Device)
	{
		installVeskMaterialRenderers(Device);
		installVeskFonts(Device);
		if (ExecutableFile && addVeskTypefacesBeside(ExecutableFile->getFileName().c_str()))
			Device->getLogger()->log("Typefaces published with the application are used", ELL_INFORMATION);
	}
	// Applies even when no device was made.
	if (Trailer.flags & SPublishedTrailer::ETF_NO_POST_EFFECTS)
		setPostEffectsUnavailable(true);
}

void CPlayer::showLoadingScreen()
{
	// Without an image, or when the image is refused, the frame shows only the background and the
	// text.
	io::IReadFile* imageFile = openLoadingImageFile(ExecutableFile, Trailer);
	if (imageFile)
	{
		LoadingImage = CLoadingScreen::loadImage(Device, imageFile);
		imageFile->drop();
	}
	CLoadingScreen::draw(Device, Trailer, LoadingImage);
	updateWindowCaption(true);
}

CVeskWarningAndErrorReceiver* CPlayer::loadDocument(io::IReadFile* file, core::stringw* failure)
{
	// A document is made even without a file, so later steps may always use Document.
	Document = new CVeskDocument(Device);
	// Grabbing before dropping keeps the file alive when it is the same one DocumentFile already
	// holds.
	if (file)
		file->grab();
	if (DocumentFile)
		DocumentFile->drop();
	DocumentFile = file;
	CVeskWarningAndErrorReceiver* receiver = new CVeskWarningAndErrorReceiver();
	// The receiver is attached only while load runs.
	Document->setWarningReceiver(receiver);
	if (file)
	{
		const s32 result = Document->load(file, 0);
		if (result != CVeskDocument::LOAD_OK)
		{
			// A failure keeps the document as load left it; the code reaches the log and, when
			// asked, failure.
			const core::stringc message = core::stringc("The document could not be loaded, code ") + core::stringc(result);
			Device->getLogger()->log(message.c_str(), ELL_ERROR);
			if (failure)
				*failure = core::stringw(message.c_str());
		}
	}
	Document->setWarningReceiver(0);
	Services->setDocument(Document);
	return receiver;
}

void CPlayer::replaceScriptText(const char* scriptPath)
{
	std::string text;
	const core::stringc path = resolveForeignFileName(scriptPath, Device->getLogger());
	if (!hx::platform::readWholeFile(path.c_str(), text))
	{
		logWarning(core::stringc("Warning: could not open script file ") + scriptPath);
		return;
	}
	// An empty file leaves the document's script as it was.
	if (!text.empty())
		Document->setScriptText(core::stringc(text.c_str(), u32(text.size())));
}

void CPlayer::createScriptEngine()
{
	// Later runs decode the script library's own functions instead of compiling them again.
	const core::stringc cacheFolder = hx::platform::getApplicationCacheFolder();
	// With no cache folder, the name passed is empty.
	setSelfHostedCodeCacheFile(cacheFolder.size() ? std::string(cacheFolder.c_str()) + "/Helixpane/script-library-functions" : std::string());
	ScriptEngine = new CSpidermonkeyScriptEngine(Device, SoundEngine, true, false);
	registerInputScriptFunctions(ScriptEngine);
	registerProgramScriptFunctions(ScriptEngine);
	registerGameScriptFunctions(ScriptEngine);
	registerDrawingScriptFunctions(ScriptEngine);
	registerShaderScriptFunctions(ScriptEngine);
	registerRenderTargetScriptFunctions(ScriptEngine);
	installPlayerScriptFunctions(ScriptEngine);
	registerNetworkScriptFunctions(ScriptEngine);
	registerExtensionScriptFunctions(ScriptEngine);
}

void CPlayer::releaseScriptInstances()
{
	if (ReleasedScriptInstances.empty())
		return;
	core::array<s32> released;
	// Swapped out before running, so instances released while the release code runs gather for the
	// next frame instead of changing the array being read.
	released.swap(ReleasedScriptInstances);
	ScriptEngine->executeCode(scene::CVeskAnimatorExtensionScript::makeInstanceRelease(released).c_str());
}

void CPlayer::runQueuedScripts(CVeskWarningAndErrorReceiver* receiver)
{
	for (s32 i = 0; i < receiver->getEntryCount(); ++i)
	{
		const CVeskWarningData* entry = receiver->getEntry(i);
		// Other warning kinds are only collected, not run.
		if (entry->Kind == CVeskWarningData::KIND_EMBEDDED_SCRIPT)
			ScriptEngine->executeCode(entry->Text.c_str(), entry->Name.c_str());
	}
}

void CPlayer::onNetworkRequestFinished(s32 id, const c8* data, s32 length)
{
	// A null data reaches the script as an empty text of length 0.
	if (ScriptEngine)
		ScriptEngine->callFunction("hxpDoHTTPRequestFinishImpl", id, data ? data : "", data ? length : 0);
}

void CPlayer::addConsoleLine(const wchar_t* text, bool allowRepeat)
{
	if (Console)
		Console->addLine(text, allowRepeat);
}

void CPlayer::logWarning(const core::stringc& text)
{
	// The log event brings it to the console as well.
	if (Device)
		Device->getLogger()->log(text.c_str(), ELL_WARNING);
}

void CPlayer::activateScene(CVeskScene* scene)
{
	// A null scene leaves the current one active.
	if (!scene)
		return;
	// The previous manager's hold is given up before the new one is taken; a scene without a
	// manager leaves no manager current.
	if (CurrentSceneManager)
		CurrentSceneManager->drop();
	CurrentScene = scene;
	CurrentSceneManager = scene->getSceneManager();
	if (!CurrentSceneManager)
		return;
	CurrentSceneManager->grab();
	Movies.remove(true);
	if (ScriptEngine)
		ScriptEngine->setSceneManager(CurrentSceneManager);

	// A scene seen before keeps its selector, camera and physics; only the cursor follows its
	// camera again.
	if (InitializedScenes.linear_search(scene) >= 0)
	{
		showCursorForActiveCamera();
		return;
	}

	// The scene's run-time state holds it, its actions reach it there, and it is emptied there
	// when the manager goes.
	CVeskWorldSelector* worldSelector = scene->createWorldCollisionSelector();
	if (CVeskSceneRuntime* runtime = getSceneRuntime(CurrentSceneManager))
		runtime->setWorldSelector(worldSelector);
	handWorldSelectorToBehaviours(CurrentSceneManager->getRootSceneNode(), worldSelector);

	scene::ICameraSceneNode* camera = scene->findActiveCamera();
	// A scene without an active camera gets one at the origin looking along +Z. It is moved to the
	// scene's defaults when the scene is a 3D scene (type 0), and it is driven by a walking
	// animator.
	if (!camera)
	{
		CVeskCameraSceneNode* defaultCamera = new CVeskCameraSceneNode(CurrentSceneManager->getRootSceneNode(),
			CurrentSceneManager, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
		if (scene->getSceneType() == 0)
		{
			const CVesk3DScene* scene3D = static_cast<const CVesk3DScene*>(scene);
			defaultCamera->setPosition(scene3D->getDefaultCameraPosition());
			defaultCamera->updateAbsolutePosition();
			defaultCamera->setTarget(scene3D->getDefaultCameraTarget());
		}
		scene::CVeskAnimatorCameraFPS* walking = new scene::CVeskAnimatorCameraFPS(CurrentSceneManager,
			Device->getCursorControl(), 0, 0, false, 300.f, 0.1f, 4.f);
		defaultCamera->addAnimator(walking);
		// The camera holds the animator and the root node holds the camera, so the references from
		// creation are given up.
		walking->drop();
		defaultCamera->drop();
		camera = defaultCamera;
	}
	camera->setInputReceiverEnabled(true);
	CurrentSceneManager->setActiveCamera(camera);
	showCursorForActiveCamera();
	// Physics is built from the same world selector before this function's reference to it is
	// dropped.
	createScenePhysics(worldSelector);
	worldSelector->drop();
	// Marks the scene, so that the set-up above happens once per scene.
	InitializedScenes.push_back(scene);
}

void CPlayer::createScenePhysics(CVeskWorldSelector* worldSelector)
{
	CVeskScenePhysics* scenePhysics = getScenePhysics(CurrentSceneManager);
	CVeskSceneManagerExtension* extension = getSceneExtension(CurrentSceneManager);
	// There is no physics unless the document allows it and the scene has its physics and
	// extension; gravity comes from the scene's own settings.
	if (!Document || !Document->getSettings().physicsEnabled() || !scenePhysics || !extension)
		return;
	physics::IPhysicsSimulation* simulation =
		Services->createPhysicsSimulation(physics::CBulletPhysicsSimulation::TYPE, extension->getSettings().Gravity);
	if (!simulation)
		return;
	CVeskWorldSelector* staticGeometry = createStaticPhysicsGeometry(CurrentSceneManager, worldSelector);
	simulation->setStaticGeometry(staticGeometry);
	// Each reference made here is dropped once handed on.
	staticGeometry->drop();
	scenePhysics->setSimulation(simulation);
	simulation->drop();
}

physics::IPhysicsSimulation* CPlayer::getPhysicsSimulation()
{
	return getScenePhysicsSimulation(CurrentSceneManager);
}

void CPlayer::showCursorForActiveCamera()
{
	Device->getCursorControl()->setVisible(!isCursorHiddenByCamera(CurrentSceneManager->getActiveCamera()));
}

video::SColor CPlayer::getCurrentBackgroundColor() const
{
	// Opaque black when no scene is active.
	return CurrentScene && CurrentSceneManager ? CurrentScene->getBackgroundColor() : video::SColor(0xFF000000);
}

void CPlayer::keepLoadingScreenUp(u32 loadingStart)
{
	// Only an image keeps the screen up, and debug runs never wait.
	if (!LoadingImage || Debug)
		return;
	const u32 wait = CLoadingScreen::getRemainingDisplayTime(loadingStart, Device->getTimer()->getRealTime());
	if (wait > 0)
		Device->sleep(wait);
}

void CPlayer::updateWindowCaption(bool loading)
{
	if (!Device)
		return;
	core::stringw caption;
	if (Document)
		caption += core::stringw(Document->getSettings().applicationTitle.c_str());
	if (loading)
		caption += L"Helixpane Engine, Loading...";
	else if (CloseOnEscape)
		caption += L" - Testing. Press ESCAPE to close";
	// For a title Demo in debug mode with the frame rate shown, the caption reads "Demo - Testing.
	// Press ESCAPE to close - FPS:60".
	if (!loading && Document && Document->getSettings().showFrameRate())
	{
		caption += L" - FPS:";
		caption += core::stringw(Device->getVideoDriver()->getFPS());
	}
	// The window is told only when the text changed, since drawFrame asks every frame while the
	// frame rate is shown.
	if (caption != LastCaption)
	{
		LastCaption = caption;
		Device->setWindowCaption(caption.c_str());
	}
}

void CPlayer::run()
{
	if (!Device)
		return;
	ITimer* timer = Device->getTimer();
	CFrameLimiter limiter(Trailer.maxFramesPerSecond, timer->getRealTime());
	while (Device->run())
	{
		// New pads are looked for on every pass, also when no frame is drawn.
		Gamepads->pickUpNewPads();
		// While another window has focus, the full-screen key tracking forgets its held keys.
		if (!Device->isWindowActive())
			FullScreen.forgetHeldKeys();
		runFramePass(limiter, timer->getRealTime(), Device->isWindowActive());
	}
}

CFrameLimiter::E_DECISION CPlayer::runFramePass(CFrameLimiter& limiter, u32 now, bool windowActive)
{
	// The limiter decides from the time, the focus and whether any movie plays; the decision is
	// returned to the caller.
	const CFrameLimiter::E_DECISION decision = limiter.decide(now, windowActive, Movies.isAnyPlaying());
	switch (decision)
	{
	case CFrameLimiter::ED_SLEEP_INACTIVE:
		Device->sleep(CFrameLimiter::INACTIVE_SLEEP_MS);
		break;
	case CFrameLimiter::ED_WAIT:
		// A zero sleep waits as little as possible before the next pass.
		Device->sleep(0);
		break;
	case CFrameLimiter::ED_DRAW:
		drawFrame();
		// The limiter learns when the frame was drawn, so its next decision counts from then.
		limiter.frameDrawn(now);
		break;
	}
	return decision;
}

void CPlayer::drawFrame()
{
	enterHeldCall();
	// Before the scene is taken: a script's callback may switch it.
	if (Network)
		Network->update();
	// Held for the whole frame, so a script that switches scenes cannot free the manager in use;
	// everything below works on the manager taken here.
	scene::ISceneManager* sceneManager = CurrentSceneManager;
	if (sceneManager)
		sceneManager->grab();
	video::IVideoDriver* driver = Device->getVideoDriver();
	// Order within the frame: movies, the physics step, the scene, the script frame functions, the
	// GUI and the observer, then presentation; released script instances and garbage are dealt
	// with after.
	driver->beginScene(true, true, getCurrentBackgroundColor());
	Movies.update(sceneManager);
	if (physics::IPhysicsSimulation* simulation = getScenePhysicsSimulation(sceneManager))
		simulation->step();
	CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager);
	if (extension)
		extension->drawAll(Device->getTimer()->getTime());
	// The only time scripts may draw in 2D.
	InFrameEventCall = true;
	ScriptEngine->callFunction("hxpInternalCallFrameEventFunctions");
	InFrameEventCall = false;
	Device->getGUIEnvironment()->drawAll();
	if (FrameObserver)
		FrameObserver->onFrameComplete(driver);
	driver->endScene();
	releaseScriptInstances();
	ScriptEngine->collectGarbage();
	++FramesDrawn;
	// The listener follows the camera after the frame, and the pending camera is applied only
	// then.
	moveSoundListener(sceneManager);
	applyPendingCamera();
	if (Document && Document->getSettings().showFrameRate())
		updateWindowCaption(false);
	// The console is placed for the screen size of each frame.
	if (Console)
		Console->layout(driver->getScreenSize());
	if (sceneManager)
		sceneManager->drop();
	leaveHeldCall();
}

void CPlayer::createSoundEngine()
{
	CSoundLogToEngineLogger* soundLog = new CSoundLogToEngineLogger(Device->getLogger());
	// The engine may be null. The log receiver is set only on an engine that exists, and this
	// reference to the logger adapter is dropped either way.
	SoundEngine = ondix::createSoundDevice(ondix::ESOD_AUTO_DETECT, ondix::ESEO_DEFAULT_OPTIONS, 0, ONDIX_VERSION,
		soundLog);
	if (SoundEngine)
		SoundEngine->setLogReceiver(soundLog);
	soundLog->drop();
}

void CPlayer::moveSoundListener(scene::ISceneManager* sceneManager)
{
	scene::ICameraSceneNode* camera = sceneManager ? sceneManager->getActiveCamera() : 0;
	if (!SoundEngine || !camera)
		return;
	const core::vector3df position = camera->getAbsolutePosition();
	// Listens from the camera toward its target, with the camera's up vector and no velocity.
	SoundEngine->setListener(position, camera->getTarget() - position, core::vector3df(0, 0, 0),
		camera->getUpVector());
}

bool CPlayer::OnEvent(const SEvent& event)
{
	// Log lines are taken here so that the engine's logger never writes to standard output.
	if (event.EventType == EET_LOG_TEXT_EVENT)
	{
		if (event.LogEvent.Text)
			addConsoleLine(core::stringw(event.LogEvent.Text).c_str(), false);
		return true;
	}
	// In debug runs Escape closes the device and reaches nothing else.
	if (event.EventType == EET_KEY_INPUT_EVENT && CloseOnEscape && event.KeyInput.Key == KEY_ESCAPE)
	{
		if (Device)
			Device->closeDevice();
		return true;
	}
	if (event.EventType == EET_JOYSTICK_INPUT_EVENT)
	{
		// Joystick events never reach scripts or behaviours directly; the gamepads turn them into
		// keys, with Start as Escape only in debug runs.
		if (Gamepads)
			Gamepads->takeJoystickEvent(event.JoystickEvent, CloseOnEscape);
		return true;
	}
	// An application that reads keys in a script may give Alt+Enter a meaning of its own.
	if (event.EventType == EET_KEY_INPUT_EVENT
		&& FullScreen.takeKeyEvent(event.KeyInput, !ScriptEventFunctions[ESEF_KEY_DOWN].empty()))
		return true;
	// The script functions and the behaviours that take the event may switch, reload or
	// replace the scene whose event list is being walked; the manager holds the list.
	enterHeldCall();
	callScriptEventFunction(event);
	// The script may have left no scene manager, and the event then counts as not taken.
	if (!CurrentSceneManager)
	{
		leaveHeldCall();
		return false;
	}
	scene::ISceneManager* sceneManager = CurrentSceneManager;
	sceneManager->grab();
	CVeskEventBehaviourList* list = getEventBehaviourList(sceneManager);
	// Behaviours get the event through the scene's list when it has one; otherwise the manager
	// posts it itself.
	const bool consumed = list ? list->postEventFromUser(event) : sceneManager->postEventFromUser(event);
	sceneManager->drop();
	leaveHeldCall();
	return consumed;
}

void CPlayer::callScriptEventFunction(const SEvent& event)
{
	if (!ScriptEngine)
		return;
	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		// The key code goes to the script as a number, and an empty function name means there is
		// no handler.
		const core::stringc& name = ScriptEventFunctions[event.KeyInput.PressedDown ? ESEF_KEY_DOWN : ESEF_KEY_UP];
		if (name.size())
			ScriptEngine->callFunction(name.c_str(), s32(event.KeyInput.Key));
		return;
	}
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return;
	s32 button = -1;
	bool down = false;
	switch (event.MouseInput.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN: button = 0; down = true; break;
	case EMIE_RMOUSE_PRESSED_DOWN: button = 1; down = true; break;
	case EMIE_MMOUSE_PRESSED_DOWN: button = 2; down = true; break;
	case EMIE_LMOUSE_LEFT_UP: button = 0; break;
	case EMIE_RMOUSE_LEFT_UP: button = 1; break;
	case EMIE_MMOUSE_LEFT_UP: button = 2; break;
	// Movement, the wheel and other mouse events reach no script function.
	default: return;
	}
	const core::stringc& name = ScriptEventFunctions[down ? ESEF_MOUSE_DOWN : ESEF_MOUSE_UP];
	if (name.size())
		ScriptEngine->callFunction(name.c_str(), button);
}

void CPlayer::enterHeldCall()
{
	++HeldCallDepth;
}

void CPlayer::leaveHeldCall()
{
	// Retired documents go only when the outermost call leaves. An event that replaces the
	// document at depth 1 retires it, and the document is dropped when the depth falls back to 0.
	if (--HeldCallDepth > 0 || RetiredDocuments.empty())
		return;
	for (u32 i = 0; i < RetiredDocuments.size(); ++i)
		RetiredDocuments[i]->drop();
	RetiredDocuments.clear();
	removeOrphanResources();
}

void CPlayer::retireDocument()
{
	if (!Document)
		return;
	// Inside a held call the code still running may use the document, so dropping it waits;
	// outside a held call it goes at once, together with the orphans it leaves.
	if (HeldCallDepth > 0)
		RetiredDocuments.push_back(Document);
	else
	{
		Document->drop();
		removeOrphanResources();
	}
	Document = 0;
}

void CPlayer::forgetSkinnedMeshData()
{
	// The process-wide data of a skinned mesh holds the mesh: without this, the meshes of the
	// device's cache would outlive the device, one set for every player a process makes.
	scene::IMeshCache* meshCache = Device->getSceneManager()->getMeshCache();
	for (u32 i = 0; i < meshCache->getMeshCount(); ++i)
		CVeskSkinnedMeshData::detach(meshCache->getMeshByIndex(i));
}

void CPlayer::removeOrphanResources()
{
	// Meshes that nothing but the mesh cache and their skinned-mesh data holds belong to a
	// document that is gone; the next document must not find them under its own names.
	scene::IMeshCache* meshCache = Device->getSceneManager()->getMeshCache();
	// Walking from the end keeps the indices of meshes not yet visited valid when one is removed.
	for (s32 i = s32(meshCache->getMeshCount()) - 1; i >= 0; --i)
	{
		scene::IAnimatedMesh* mesh = meshCache->getMeshByIndex(u32(i));
		if (!mesh)
			continue;
		// A mesh with skinned-mesh data counts two holders, the cache and that data; any higher
		// count means a live user.
		const s32 holders = CVeskSkinnedMeshData::find(mesh) ? 2 : 1;
		if (mesh->getReferenceCount() != holders)
			continue;
		CVeskSkinnedMeshData::detach(mesh);
		meshCache->removeMesh(mesh);
	}

	// So do textures that nothing but the driver holds.
	video::IVideoDriver* driver = Device->getVideoDriver();
	for (s32 i = s32(driver->getTextureCount()) - 1; i >= 0; --i)
	{
		video::ITexture* texture = driver->getTextureByIndex(u32(i));
		// A count of 1 is the driver's own hold.
		if (texture && texture->getReferenceCount() == 1)
			driver->removeTexture(texture);
	}
}
