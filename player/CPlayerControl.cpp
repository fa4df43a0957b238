// The player's side of the control interface: scene switching, the pending camera and the
// variables.
#include "player/CPlayer.h"

#include "actions/CHXPersistentVariableStore.h"
#include "actions/IHXActionHandler.h"
#include "actions/CVeskVariable.h"
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "scene/veskBehaviours.h"
#include "document/CVeskDocument.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "gameai/veskGameAIRules.h"
#include "movie/createMovieStream.h"
#include "document/publishedExecutable.h"
#include "format/veskTypeCodes.h"
#include "player/CEdrixServices.h"
#include "services/CVeskWarningAndErrorReceiver.h"
#include "services/foreignFileNames.h"
#include "scene/CVeskScene.h"
#include "script/IScriptEngine.h"
#include "sound/ISoundEngine.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <IFileSystem.h>
#include <ILogger.h>
#include <ISceneNodeAnimator.h>

#include <cmath>
#include <functional>

using namespace irr;

namespace
{

//! Splits "#node.property" into its two non-empty parts.
bool splitSpecialName(const c8* name, core::stringc& nodeName, core::stringc& property)
{
	if (!name || name[0] != '#')
		return false;
	const core::stringc rest(name + 1);
	const s32 dot = rest.findFirst('.');
	if (dot <= 0 || dot == s32(rest.size()) - 1)
		return false;
	nodeName = rest.subString(0, dot);
	property = rest.subString(dot + 1, rest.size() - dot - 1);
	return true;
}

//! The behaviour of that type and class on node, or null.
template <class T>
T* findBehaviour(scene::ISceneNode* node, s32 type)
{
	return node ? dynamic_cast<T*>(findAnimatorOfType(node, type)) : 0;
}

//! Calls visit with the first shot of each of node's behaviours, in their order.
void forEachShot(scene::ISceneNode* node, const std::function<void(CHXActionShoot*)>& visit)
{
	const scene::ISceneNodeAnimatorList& animators = node->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
		if (CHXActionShoot* shot = dynamic_cast<CHXActionShoot*>(getAnimatorActionOfType(*it, EHAT_SHOOT)))
			visit(shot);
}

//! Fills a bound variable from its node. Properties whose owner the node lacks read 0.
void readBoundProperty(scene::ISceneNode* node, const core::stringc& property, IHXVariable* variable)
{
	if (property == "movementspeed")
	{
		if (scene::CVeskAnimatorCameraFPS* camera = findBehaviour<scene::CVeskAnimatorCameraFPS>(node, EVBT_CAMERA_FPS))
			variable->setValueAsFloat(camera->getMoveSpeed());
		else if (scene::CVeskAnimatorKeyboardControlled* keys =
					 findBehaviour<scene::CVeskAnimatorKeyboardControlled>(node, EVBT_KEYBOARD_CONTROLLED))
			variable->setValueAsFloat(keys->getMoveSpeed());
		else if (scene::CVeskAnimatorGameAI* actor = findGameAI(node))
			variable->setValueAsFloat(actor->getMovementSpeed());
	}
	else if (property == "health")
	{
		if (scene::CVeskAnimatorGameAI* actor = findGameAI(node))
			variable->setValueAsInt(actor->getHealth());
	}
	else if (property == "damage")
	{
		// The last shot found among the node's behaviours counts.
		forEachShot(node, [variable](CHXActionShoot* shot) { variable->setValueAsInt(shot->getDamage()); });
	}
	else if (property == "colsmalldistance")
	{
		if (scene::CVeskAnimatorCollisionResponse* response =
				findBehaviour<scene::CVeskAnimatorCollisionResponse>(node, EVBT_COLLISION_RESPONSE))
			variable->setValueAsFloat(response->getSlidingValue());
	}
}

//! Writes a bound variable back to its node's owner of the property, when the node has one.
void writeBoundProperty(scene::ISceneNode* node, const core::stringc& property, IHXVariable* variable)
{
	if (property == "movementspeed")
	{
		if (scene::CVeskAnimatorCameraFPS* camera = findBehaviour<scene::CVeskAnimatorCameraFPS>(node, EVBT_CAMERA_FPS))
			camera->setMoveSpeed(variable->getValueAsFloat());
		else if (scene::CVeskAnimatorKeyboardControlled* keys =
					 findBehaviour<scene::CVeskAnimatorKeyboardControlled>(node, EVBT_KEYBOARD_CONTROLLED))
			keys->setMoveSpeed(variable->getValueAsFloat());
		else if (scene::CVeskAnimatorGameAI* actor = findGameAI(node))
			actor->setMovementSpeed(variable->getValueAsFloat());
	}
	else if (property == "health")
	{
		// Less health is a hit, which may kill; more is a cure. A hit too large for an integer
		// kills whatever the health, as the largest integer does.
		scene::CVeskAnimatorGameAI* actor = findGameAI(node);
		const s32 health = variable->getValueAsInt();
		if (actor && health < actor->getHealth())
			actor->takeDamage(s32(core::min_(s64(actor->getHealth()) - health, s64(0x7FFFFFFF))), node);
		else if (actor)
			actor->setHealth(health);
	}
	else if (property == "damage")
	{
		const s32 damage = variable->getValueAsInt();
		forEachShot(node, [damage](CHXActionShoot* shot) { shot->setDamage(damage); });
	}
	else if (property == "colsmalldistance")
	{
		// A value set here is kept: the behaviour no longer follows its ellipsoid's size.
		if (scene::CVeskAnimatorCollisionResponse* response =
				findBehaviour<scene::CVeskAnimatorCollisionResponse>(node, EVBT_COLLISION_RESPONSE))
		{
			response->lockSlidingValue();
			response->setSlidingValue(variable->getValueAsFloat());
		}
	}
}

//! The master volume in percent, as "#node.soundvolume" holds it.
void readSoundVolume(ondix::ISoundEngine* soundEngine, IHXVariable* variable)
{
	if (soundEngine)
		variable->setValueAsFloat(core::clamp(soundEngine->getMasterVolume() * 100.0f, 0.0f, 100.0f));
}

void writeSoundVolume(ondix::ISoundEngine* soundEngine, IHXVariable* variable, ILogger* logger)
{
	const f32 percent = variable->getValueAsFloat();
	if (!std::isfinite(percent))
	{
		logger->log("Ignoring a sound volume that is not a number", variable->getValueAsString(), ELL_WARNING);
		return;
	}
	if (soundEngine)
		soundEngine->setMasterVolume(core::clamp(percent / 100.0f, 0.0f, 1.0f));
}

} // end anonymous namespace

scene::ISceneNode* CPlayer::findBoundNode(const c8* name, core::stringc& nodeName, core::stringc& property) const
{
	if (!CurrentSceneManager || !splitSpecialName(name, nodeName, property))
		return 0;
	if (nodeName == "system")
		return CurrentSceneManager->getRootSceneNode();
	return CurrentSceneManager->getSceneNodeFromName(nodeName.c_str());
}

CVeskScene* CPlayer::findScene(const c8* name)
{
	if (!name || !Document)
		return 0;
	for (s32 i = 0; i < Document->getSceneCount(); ++i)
		if (Document->getScene(i)->getName() == name)
			return Document->getScene(i);
	logWarning(core::stringc("The scene does not exist: ") + name);
	return 0;
}

void CPlayer::forgetInitializedScene(CVeskScene* scene)
{
	const s32 index = InitializedScenes.linear_search(scene);
	if (index >= 0)
		InitializedScenes.erase(u32(index));
}

void CPlayer::switchToScene(const c8* name)
{
	CVeskScene* scene = findScene(name);
	if (scene)
		activateScene(scene);
}

void CPlayer::reloadScene(const c8* name)
{
	CVeskScene* scene = findScene(name);
	if (!scene)
		return;
	// The scene comes again from where the current document came from: the executable, or
	// the file that replaced its document.
	if (!DocumentFile)
		return;
	const bool wasCurrent = scene->getSceneManager() && scene->getSceneManager() == CurrentSceneManager;
	if (Document->reloadSceneFromFile(DocumentFile, scene) == CVeskDocument::LOAD_OK)
	{
		forgetInitializedScene(scene);
		if (scene->getSceneManager())
			scene->getSceneManager()->getParameters()->setAttribute("IRR_Reloaded", true);
		if (wasCurrent)
			activateScene(scene);
	}
}

void CPlayer::switchToDocumentFile(const c8* path)
{
	if (!path || !Document || !Device)
		return;
	io::IReadFile* file = Device->getFileSystem()->createAndOpenFile(resolveForeignFileName(path, Device->getLogger()));
	if (!file)
	{
		logWarning(core::stringc("The document file could not be opened: ") + path);
		return;
	}
	// The running document goes only for one that can take its place: a file that is no
	// document, or a document without a scene, would leave nothing to show.
	const s32 check = CVeskDocument::check(file);
	if (check != CVeskDocument::LOAD_OK)
	{
		const core::stringc message =
			core::stringc("The document could not be switched to, code ") + core::stringc(check) + "; the current one plays on";
		// The console is up by now: the logged failure reaches it as a log line.
		Device->getLogger()->log(message.c_str(), path, ELL_ERROR);
		file->drop();
		return;
	}
	InitializedScenes.clear();
	// Movies of the old document go with it: their stop actions, and their scenes, are gone.
	Movies.remove(false);
	if (CurrentSceneManager)
		CurrentSceneManager->drop();
	CurrentSceneManager = 0;
	CurrentScene = 0;
	ScriptEngine->setSceneManager(0);
	retireDocument();
	CVeskWarningAndErrorReceiver* receiver = loadDocument(file, 0);
	file->drop();
	activateScene(Document->getStartScene());
	runQueuedScripts(receiver);
	receiver->drop();
}

void CPlayer::setActiveCamera(scene::ISceneNode* camera)
{
	if (!camera)
		return;
	camera->grab();
	if (PendingCamera)
		PendingCamera->drop();
	PendingCamera = camera;
}

void CPlayer::applyPendingCamera()
{
	if (!PendingCamera || !isNodeInScene(CurrentSceneManager, PendingCamera))
		return;
	if (PendingCamera->getType() == scene::ESNT_CAMERA || PendingCamera->getType() == VESK_NODE_CAMERA)
	{
		CurrentSceneManager->setActiveCamera(static_cast<scene::ICameraSceneNode*>(PendingCamera));
		showCursorForActiveCamera();
	}
	PendingCamera->drop();
	PendingCamera = 0;
}

IHXVariable* CPlayer::getVariable(const c8* name, bool create)
{
	if (!name)
		return 0;
	IHXVariable* variable = Variables.getVariable(name, false);
	if (variable)
		return variable;
	core::stringc nodeName, property;
	scene::ISceneNode* node = findBoundNode(name, nodeName, property);
	if (node)
	{
		// Bound to a node property: a fresh value each time, read from what owns the property.
		CVeskVariable* bound = new CVeskVariable();
		bound->setName(name);
		if (property == "soundvolume")
			readSoundVolume(SoundEngine, bound);
		else if (nodeName != "system")
			readBoundProperty(node, property, bound);
		return bound;
	}
	return create ? Variables.getVariable(name, true) : 0;
}

void CPlayer::variableChanged(IHXVariable* variable)
{
	// Table variables are changed in place; only bound ones have somewhere to go.
	core::stringc nodeName, property;
	scene::ISceneNode* node = variable ? findBoundNode(variable->getName(), nodeName, property) : 0;
	if (node && property == "soundvolume")
		writeSoundVolume(SoundEngine, variable, Device->getLogger());
	else if (node && nodeName != "system")
		writeBoundProperty(node, property, variable);
}

void CPlayer::storeOrLoadVariable(IHXVariable* variable, bool load)
{
	if (!variable)
		return;
	const core::stringc title = Document ? Document->getSettings().applicationTitle : core::stringc();
	CHXPersistentVariableStore store(CHXPersistentVariableStore::makeStorePath(title),
		Device ? Device->getLogger() : 0);
	store.open();
	if (load)
		store.load(variable);
	else
	{
		store.store(variable);
		store.close();
	}
}

void CPlayer::setCurrentScriptBehaviour(scene::ISceneNodeAnimator* behaviour)
{
	if (CurrentScriptBehaviour)
		CurrentScriptBehaviour->drop();
	CurrentScriptBehaviour = 0;
	if (behaviour && behaviour->getType() == scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_EXTENSION_SCRIPT))
	{
		behaviour->grab();
		CurrentScriptBehaviour = behaviour;
	}
}

IHXActionHandler* CPlayer::getRegisteredActionList(s32 handle) const
{
	return RegisteredActionLists.find(handle);
}

s32 CPlayer::registerActionList(IHXActionHandler* list)
{
	return RegisteredActionLists.add(list);
}

void CPlayer::releaseActionList(IHXActionHandler* list)
{
	RegisteredActionLists.remove(list);
}

IVeskMovieStream* CPlayer::getMovieStream(const c8* name, bool create, IHXActionHandler* actionsWhenFinished)
{
	Movies.remove(true);
	if (!name)
		return 0;
	if (IVeskMovieStream* playing = Movies.find(name))
		return playing;
	if (!create || !Device)
		return 0;
	const io::path applicationFolder =
		ExecutableFile ? Device->getFileSystem()->getFileDir(ExecutableFile->getFileName()) : io::path();
	IVeskMovieStream* stream = createMovieStream(Device, SoundEngine, name, SMovieLimits(), applicationFolder);
	if (stream)
		Movies.add(stream, actionsWhenFinished, CurrentSceneManager);
	return stream;
}
