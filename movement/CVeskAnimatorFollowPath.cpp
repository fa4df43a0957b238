/*
 * Moves a node along a path node found by name, with progress f as elapsed time over TimeNeeded,
 * and applies an end mode once f passes 1 on an open path. Each frame animateNode finds the path,
 * fixes the start time and computes f. handleEnd then wraps it, clamps it or runs actions, and the
 * node is placed and optionally turned. The path is grabbed only when it is neither the follower
 * nor one of its parents. findPath, getLivePath and settlePathHold keep that rule, and they look
 * the path up by name again once an unheld one leaves the follower's ancestry.
 */
#include "movement/CVeskAnimatorFollowPath.h"
#include "movement/veskNodeNameAttribute.h"
#include "actions/CHXActionHandler.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskPathSceneNode.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ILogger.h>
#include <ISceneManager.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

// Indexed by the end-mode values 0 to 4; the trailing null ends the list for the attribute enum
// calls.
const c8* const WHEN_END_REACHED_NAMES[] = { "Start Again", "Stop", "Switch To Camera", "Start Again and do Action",
	"Stop and do Action", 0 };
//! Bit of the stored flags: a time displacement follows.
const s32 FLAG_TIME_DISPLACEMENT = 1;

bool isEndModeWithActions(s32 mode)
{
	// writeBinary and readBinary both ask this whether an action list is stored, which keeps them
	// in step.
	return mode == CVeskAnimatorFollowPath::EWER_START_AGAIN_AND_DO_ACTION
		|| mode == CVeskAnimatorFollowPath::EWER_STOP_AND_DO_ACTION;
}

f32 intoFullCircle(f32 degrees)
{
	degrees = fmodf(degrees, 360.f);
	// fmodf keeps the sign: -90 stays -90 and then becomes 270, while 725 becomes 5.
	return degrees < 0.f ? degrees + 360.f : degrees;
}

} // end anonymous namespace

CVeskAnimatorFollowPath::CVeskAnimatorFollowPath(ISceneManager* sceneManager)
	: TimeNeeded(5000), LookIntoMovementDirection(false), OnlyMoveWhenCameraActive(true), TimeDisplacement(0),
	  WhenEndReached(EWER_START_AGAIN), SceneManager(sceneManager), Actions(0), StartTime(0), PathLookupFailed(false),
	  Node(0), NodeIsCamera(false), Path(0), PathHeld(false), CameraWasInactive(true), EndHandled(false), EndActionsDone(false),
	  LastLoopActionTime(0.f)
{
}

CVeskAnimatorFollowPath::~CVeskAnimatorFollowPath()
{
	dropActionList(Actions);
	releasePath();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorFollowPath::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_FOLLOW_PATH);
}

void CVeskAnimatorFollowPath::setPath(CVeskPathSceneNode* path)
{
	// Grabbing before releasing keeps the path alive when the same one is set again.
	// settlePathHold gives up the hold on a later frame if the path is above the follower.
	if (path)
		path->grab();
	releasePath();
	Path = path;
	PathHeld = path != 0;
	PathName = path ? core::stringc(path->getName()) : core::stringc();
	StartTime = 0;
}

void CVeskAnimatorFollowPath::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropActionList(Actions);
	Actions = actions;
}

void CVeskAnimatorFollowPath::releasePath()
{
	if (Path && PathHeld)
		Path->drop();
	Path = 0;
	PathHeld = false;
}

bool CVeskAnimatorFollowPath::isPathAbove(const ISceneNode* node) const
{
	// Only pointers are compared: a path no longer above the follower may be gone.
	for (const ISceneNode* above = node; above; above = above->getParent())
		if (above == Path)
			return true;
	return false;
}

CVeskPathSceneNode* CVeskAnimatorFollowPath::getLivePath() const
{
	// A held path lives by its grab; an unheld one is trusted only while it is still Node or one
	// of Node's parents.
	return PathHeld || isPathAbove(Node) ? Path : 0;
}

void CVeskAnimatorFollowPath::settlePathHold(ISceneNode* node)
{
	// A held path that has become node or a parent of node loses its grab here. The extra grab
	// animateNode takes first keeps it alive across this drop.
	const bool above = isPathAbove(node);
	if (above && PathHeld)
		Path->drop();
	else if (!above && !PathHeld)
		Path->grab();
	PathHeld = !above;
}

CVeskPathSceneNode* CVeskAnimatorFollowPath::findPath()
{
	// A path that was above the follower but is no more is looked up again by its name.
	if (Path && !getLivePath())
	{
		Path = 0;
		// The path was never grabbed, so it is only forgotten; the failed flag is cleared so the
		// name is tried again.
		PathLookupFailed = false;
	}
	// A failed name is not looked up every frame. The flag is cleared when a path name is read
	// anew or an unheld path is forgotten.
	if (Path || PathLookupFailed || PathName.empty())
		return Path;
	ISceneNode* found = SceneManager->getSceneNodeFromName(PathName.c_str());
	// A node of that name but of another type counts as a failure; setPath grabs a found path and
	// restarts from the path's start.
	if (found && u32(found->getType()) == VESK_NODE_PATH)
		setPath(static_cast<CVeskPathSceneNode*>(found));
	else
		PathLookupFailed = true;
	return Path;
}

void CVeskAnimatorFollowPath::animateNode(ISceneNode* node, u32 timeMs)
{
	// TimeNeeded 0 would divide by zero below, so such a follower never moves.
	if (!node || !SceneManager || TimeNeeded == 0)
		return;
	if (node != Node)
	{
		Node = node;
		NodeIsCamera = u32(node->getType()) == VESK_NODE_CAMERA;
		// The first call with a new node only records it; movement starts on the next call.
		return;
	}
	CVeskPathSceneNode* path = findPath();
	if (!path)
		return;
	if (NodeIsCamera && OnlyMoveWhenCameraActive)
	{
		if (SceneManager->getActiveCamera() != node)
		{
			// An inactive camera waits on the first point and starts from there when it becomes
			// active.
			if (path->getPointCount() > 0)
				node->setPosition(path->getPointWorldPosition(0));
			CameraWasInactive = true;
			return;
		}
		if (CameraWasInactive || StartTime == 0)
			StartTime = timeMs;
		CameraWasInactive = false;
	}
	if (StartTime == 0)
		if (CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager))
			StartTime = extension->getFirstDrawTime();

	// The end's actions may delete nodes, switch or reload the scene: what is used afterwards
	// stays until this frame's step is over.
	grab();
	node->grab();
	path->grab();
	settlePathHold(node);
	// The s32 cast lets a negative TimeDisplacement, or a time before StartTime, give a negative
	// f. With StartTime 1000, timeMs 3500, TimeDisplacement 500 and TimeNeeded 5000, f = 3000 /
	// 5000 = 0.6.
	f32 f = f32(s32(timeMs + u32(TimeDisplacement) - StartTime)) / f32(TimeNeeded);
	// A closed path gets f past 1 unchanged. Leaving the end clears EndHandled, so a later arrival
	// switches the camera again.
	if (f > 1.f && !path->isClosedCircle())
		f = handleEnd(node, f);
	else
		EndHandled = false;
	const core::vector3df position = path->getPathPosition(f);
	node->setPosition(position);
	if (LookIntoMovementDirection && path->getPointCount() > 0)
		face(node, f, position);
	path->drop();
	node->drop();
	drop();
}

f32 CVeskAnimatorFollowPath::handleEnd(ISceneNode* node, f32 f)
{
	// In the scene editor the camera switch and the actions are left out, but the node still
	// moves.
	const bool inEditor = isSceneEditorHost(SceneManager);
	switch (WhenEndReached)
	{
	case EWER_START_AGAIN:
		return fmodf(f, 1.f);
	case EWER_STOP:
		return 1.f;
	case EWER_SWITCH_TO_CAMERA:
		if (!EndHandled)
		{
			ISceneNode* camera = SceneManager->getSceneNodeFromName(CameraName.c_str());
			if (camera && u32(camera->getType()) == VESK_NODE_CAMERA && !inEditor)
				SceneManager->setActiveCamera(static_cast<ICameraSceneNode*>(camera));
			EndHandled = true;
		}
		return 1.f;
	case EWER_START_AGAIN_AND_DO_ACTION:
		// The actions run once per lap: from LastLoopActionTime 0, f 1.05 runs them and stores
		// 1.05, and they run again only once f passes 2.05.
		if (f > LastLoopActionTime + 1.f && !inEditor && Actions)
		{
			LastLoopActionTime = f;
			runTriggeredActions(Actions, node, SceneManager);
		}
		return fmodf(f, 1.f);
	case EWER_STOP_AND_DO_ACTION:
		// EndActionsDone is never cleared, so these actions run at most once for this animator.
		if (!EndActionsDone && !inEditor && Actions)
		{
			EndActionsDone = true;
			runTriggeredActions(Actions, node, SceneManager);
		}
		return 1.f;
	default:
		return f;
	}
}

void CVeskAnimatorFollowPath::face(ISceneNode* node, f32 f, const core::vector3df& position)
{
	// The direction is sampled a thousandth of the way ahead; where both points coincide, the node
	// keeps its rotation.
	core::vector3df direction = Path->getPathPosition(f + 0.001f) - position;
	if (direction.getLength() <= 0.000001f)
		return;
	direction.normalize();
	direction *= 100.f;
	if (NodeIsCamera)
	{
		// The camera is not rotated; it looks 100 units along the path.
		static_cast<ICameraSceneNode*>(node)->setTarget(position + direction);
		return;
	}
	core::matrix4 facing;
	facing.setRotationDegrees(direction.getHorizontalAngle());
	core::matrix4 additional;
	additional.setRotationDegrees(AdditionalRotation);
	// The two rotations are combined as matrices and read back as degrees, each wrapped into 0 to
	// 360.
	const core::vector3df degrees = (facing * additional).getRotationDegrees();
	node->setRotation(core::vector3df(intoFullCircle(degrees.X), intoFullCircle(degrees.Y), intoFullCircle(degrees.Z)));
}

ISceneNodeAnimator* CVeskAnimatorFollowPath::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The settings are copied, while the start time, remembered node and end flags start fresh;
	// the clone gets its own copy of the action list.
	CVeskAnimatorFollowPath* clone = new CVeskAnimatorFollowPath(newManager ? newManager : SceneManager);
	clone->TimeNeeded = TimeNeeded;
	clone->LookIntoMovementDirection = LookIntoMovementDirection;
	clone->OnlyMoveWhenCameraActive = OnlyMoveWhenCameraActive;
	clone->TimeDisplacement = TimeDisplacement;
	clone->AdditionalRotation = AdditionalRotation;
	clone->WhenEndReached = WhenEndReached;
	clone->CameraName = CameraName;
	clone->PathName = PathName;
	clone->PathLookupFailed = PathLookupFailed;
	if (CVeskPathSceneNode* path = getLivePath())
		clone->setPath(path);
	clone->Actions = cloneActionList(Actions);
	return clone;
}

IHXAction* CVeskAnimatorFollowPath::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions, actionType);
}

void CVeskAnimatorFollowPath::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(Actions, oldId, newId);
}

void CVeskAnimatorFollowPath::writeBinary(CVeskSerializer* writer)
{
	// readBinary reads in this order. TimeDisplacement follows the flag only when it is nonzero,
	// and the actions only for the two action modes.
	writer->writeInt(TimeNeeded);
	writer->writeBool(LookIntoMovementDirection);
	writer->writeString(PathName);
	writer->writeBool(OnlyMoveWhenCameraActive);
	writer->writeVector(AdditionalRotation);
	writer->writeChar(s8(WhenEndReached));
	writer->writeString(CameraName);
	writer->writeInt(TimeDisplacement != 0 ? FLAG_TIME_DISPLACEMENT : 0);
	if (TimeDisplacement != 0)
		writer->writeInt(TimeDisplacement);
	if (isEndModeWithActions(WhenEndReached))
		CHXActionHandler::writeOptional(writer, Actions);
}

void CVeskAnimatorFollowPath::readBinary(CVeskDeserializer* reader)
{
	TimeNeeded = reader->readInt();
	LookIntoMovementDirection = reader->readBool();
	reader->readString(PathName);
	OnlyMoveWhenCameraActive = reader->readBool();
	AdditionalRotation = reader->readVector();
	WhenEndReached = reader->readChar();
	reader->readString(CameraName);
	const s32 flags = reader->readInt();
	TimeDisplacement = (flags & FLAG_TIME_DISPLACEMENT) ? reader->readInt() : 0;
	if (isEndModeWithActions(WhenEndReached))
		readActionListInto(reader, Actions);
	// An out-of-range mode only warns; handleEnd then leaves f past 1.
	if ((WhenEndReached < EWER_START_AGAIN || WhenEndReached > EWER_STOP_AND_DO_ACTION) && reader->getDevice())
		reader->getDevice()->getLogger()->log("A path follower's end mode is unknown; it rests at the end of an open path",
			core::stringc(WhenEndReached).c_str(), ELL_WARNING);
	// The name may be new, so the path is forgotten and looked up again on the next frame, from
	// its start.
	releasePath();
	PathLookupFailed = false;
	StartTime = 0;
}

void CVeskAnimatorFollowPath::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// The list behind "Action" is edited as a list, not as an attribute.
	addNodeNameAttribute(out, "PathToFollow", PathName, SceneManager, VESK_NODE_PATH);
	out->addInt("TimeNeeded(ms)", TimeNeeded);
	out->addBool("LookIntoMovementDirection", LookIntoMovementDirection);
	if (LookIntoMovementDirection && !NodeIsCamera)
		out->addVector3d("AdditionalRotation", AdditionalRotation);
	if (NodeIsCamera)
		out->addBool("OnlyMoveWhenCameraActive", OnlyMoveWhenCameraActive);
	if (!(NodeIsCamera && OnlyMoveWhenCameraActive))
		out->addInt("TimeDisplacement", TimeDisplacement);
	const CVeskPathSceneNode* path = getLivePath();
	if (path && !path->isClosedCircle())
		out->addEnum("WhenEndReached", WhenEndReached >= 0 && WhenEndReached <= EWER_STOP_AND_DO_ACTION
			? WHEN_END_REACHED_NAMES[WhenEndReached] : "", WHEN_END_REACHED_NAMES);
	if (WhenEndReached == EWER_SWITCH_TO_CAMERA)
		addNodeNameAttribute(out, "Camera", CameraName, SceneManager, VESK_NODE_CAMERA);
}

void CVeskAnimatorFollowPath::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("PathToFollow"))
	{
		// A new path name restarts the way; other attributes that are absent keep their values.
		PathName = in->getAttributeAsString("PathToFollow");
		releasePath();
		PathLookupFailed = false;
		StartTime = 0;
	}
	if (in->existsAttribute("TimeNeeded(ms)"))
		TimeNeeded = in->getAttributeAsInt("TimeNeeded(ms)");
	if (in->existsAttribute("LookIntoMovementDirection"))
		LookIntoMovementDirection = in->getAttributeAsBool("LookIntoMovementDirection");
	if (in->existsAttribute("AdditionalRotation"))
		AdditionalRotation = in->getAttributeAsVector3d("AdditionalRotation");
	if (in->existsAttribute("OnlyMoveWhenCameraActive"))
		OnlyMoveWhenCameraActive = in->getAttributeAsBool("OnlyMoveWhenCameraActive");
	if (in->existsAttribute("TimeDisplacement"))
		TimeDisplacement = in->getAttributeAsInt("TimeDisplacement");
	if (in->existsAttribute("WhenEndReached"))
		WhenEndReached = in->getAttributeAsEnumeration("WhenEndReached", WHEN_END_REACHED_NAMES);
	if (in->existsAttribute("Camera"))
		CameraName = in->getAttributeAsString("Camera");
}

} // end namespace scene
} // end namespace irr
