/*
 * Drives a camera node so it keeps aiming at a followed node and, in the moving modes, travels
 * behind it each frame. The followed node is given as an id and looked up on the first frame after
 * the id is set. While followed, the node is held and this animator registers with the scene's
 * follower watch; the node is released when it leaves the scene or the id changes. Each frame
 * `animateNode` aims the target, takes the camera's offset once, finds the camera's place by mode,
 * pulls it in front of walls, then moves the camera. The settings go to and from the binary format
 * and attributes in matching order.
 */
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "behaviours/veskTriggerSupport.h"
#include "characters/CVeskFollowerWatch.h"
#include "characters/veskCharacterValues.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskBehaviours.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ICursorControl.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>

#include <cmath>
#include <cstdlib>

namespace irr
{
namespace scene
{

namespace
{

// Per-component tolerance for treating a vector as zero and for treating the smoothing speed as
// switched off.
const f32 NEAR_ZERO = 0.000001f;
//! Farther than this many offsets from its place, the camera jumps there instead of gliding.
const f32 MAX_GLIDE_OFFSETS = 2.2f;
//! The camera stays this fraction of its offset in front of a wall.
const f32 WALL_MARGIN_FRACTION = 0.1f;
// Bit of the flags int in the binary format; any other bits are ignored on read.
const u32 FLAG_COLLIDE_WITH_WORLD = 1;
// Indexed by EFollowMode values; the trailing null ends the list for the attribute enum.
const c8* const FOLLOW_MODE_NAMES[] = { "Fixed, don't move", "Follow from behind", "Follow from behind, fixed rotation", 0 };
// Number of names before the null; used to check an index before looking up a name.
const s32 FOLLOW_MODE_COUNT = 3;
//! Ids from 1 to this name no node a document may follow.
const s32 HIGHEST_RESERVED_ID = 9;

// True only when every component lies within NEAR_ZERO; used to spot an Offset not yet taken and
// moves too small to apply.
bool isNearlyZero(const core::vector3df& v)
{
	return std::fabs(v.X) <= NEAR_ZERO && std::fabs(v.Y) <= NEAR_ZERO && std::fabs(v.Z) <= NEAR_ZERO;
}

//! The nearest point where line crosses a triangle of world facing the line's start.
bool findFrontFacingHit(const ITriangleSelector* world, const core::line3df& line, core::vector3df& outPoint)
{
	// The buffer is sized for the whole world, and the line-limited query below writes back in
	// count how many of these slots it filled.
	const s32 capacity = world->getTriangleCount();
	// An empty world gives no hit, so the caller keeps the place unchanged.
	if (capacity <= 0)
		return false;
	core::array<core::triangle3df> triangles;
	triangles.set_used(u32(capacity));
	s32 count = 0;
	world->getTriangles(triangles.pointer(), capacity, count, line);
	const core::vector3df direction = line.getVector();
	// Starting at the line's squared length lets any hit on the limited line win. The <= means
	// that of equal distances the later triangle is kept.
	f32 nearest = line.getLengthSQ();
	bool found = false;
	for (s32 i = 0; i < count; ++i)
	{
		core::vector3df hit;
		// Only triangles whose front faces the line's start can stop it.
		if (!triangles[i].isFrontFacing(direction) || !triangles[i].getIntersectionWithLimitedLine(line, hit))
			continue;
		// Squared distances are compared; they sort the same as distances and need no square root.
		const f32 distance = hit.getDistanceFromSQ(line.start);
		if (distance <= nearest)
		{
			nearest = distance;
			outPoint = hit;
			found = true;
		}
	}
	return found;
}

} // end anonymous namespace

// Starts following nothing (id -1), with smoothing 15, following from behind and colliding with
// the world.
CVeskAnimator3rdPersonCamera::CVeskAnimator3rdPersonCamera(ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
	: CursorControl(cursorControl), FollowedNodeId(-1), FollowSmoothingSpeed(15.f), AdditionalRotationForLooking(0, 0, 0),
	  FollowMode(EFM_FOLLOW_FROM_BEHIND), TargetHeight(0.f), World(0), CollideWithWorld(true),
	  SceneManager(sceneManager), LastTime(0), Offset(0, 0, 0), TargetOffset(0, 0, 0), FollowedNode(0),
	  Watch(0), FollowedResolved(false), FollowedChanged(true)
{
	// This grab is balanced by the drop in the destructor.
	if (CursorControl)
		CursorControl->grab();
}

CVeskAnimator3rdPersonCamera::~CVeskAnimator3rdPersonCamera()
{
	// Releases the followed node and leaves the watch before the world and the cursor control are
	// dropped.
	setFollowedNode(0);
	if (World)
		World->drop();
	if (CursorControl)
		CursorControl->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimator3rdPersonCamera::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_3RD_PERSON_CAMERA);
}

// Grabbing before dropping means that passing the current selector again cannot free it.
void CVeskAnimator3rdPersonCamera::setWorldSelector(ITriangleSelector* selector)
{
	if (selector)
		selector->grab();
	if (World)
		World->drop();
	World = selector;
}

// Only the id changes here; the lookup happens in resolveFollowedNode on the next animateNode.
void CVeskAnimator3rdPersonCamera::setFollowedNodeId(s32 id)
{
	FollowedNodeId = id;
	FollowedResolved = false;
}

void CVeskAnimator3rdPersonCamera::setFollowSmoothingSpeed(f32 speed)
{
	FollowSmoothingSpeed = usableCharacterSpeed(speed, FollowSmoothingSpeed);
}

void CVeskAnimator3rdPersonCamera::setTargetHeight(f32 height)
{
	TargetHeight = usableCharacterSpeed(height, TargetHeight);
}

void CVeskAnimator3rdPersonCamera::setAdditionalRotationForLooking(const core::vector3df& degrees)
{
	AdditionalRotationForLooking = usableDegrees(degrees);
}

// Only the id is remapped; the node already held stays until the id is set again.
void CVeskAnimator3rdPersonCamera::replaceSceneNodeId(s32 oldId, s32 newId)
{
	if (FollowedNodeId == oldId)
		FollowedNodeId = newId;
}

void CVeskAnimator3rdPersonCamera::setFollowedNode(ISceneNode* node)
{
	// Passing the same node again does nothing, so no extra grab is taken and FollowedChanged is
	// not raised.
	if (node == FollowedNode)
		return;
	ISceneNode* previous = FollowedNode;
	FollowedNode = node;
	// Makes the next animateNode measure the target offset from the new node.
	FollowedChanged = true;
	if (node)
	{
		node->grab();
		// The watch is fetched and joined only when none is held. If getFollowerWatch gives null,
		// the node is followed without a watch.
		if (!Watch && SceneManager && (Watch = getFollowerWatch(SceneManager)))
		{
			Watch->grab();
			Watch->add(this);
		}
	}
	else if (Watch)
	{
		// When following nothing, the animator leaves the watch and releases it.
		Watch->remove(this);
		Watch->drop();
		Watch = 0;
	}
	// Last: the node may hold this animator's camera.
	if (previous)
		previous->drop();
}

void CVeskAnimator3rdPersonCamera::letGoOfFollowedNodeOutOfScene()
{
	if (FollowedNode && !isInScene(FollowedNode))
		setFollowedNode(0);
}

void CVeskAnimator3rdPersonCamera::resolveFollowedNode()
{
	// The lookup runs once per setFollowedNodeId; if no node is found, it is not retried until the
	// id is set again.
	if (FollowedResolved)
		return;
	FollowedResolved = true;
	if (FollowedNodeId == -1 || !SceneManager)
		return;
	if (ISceneNode* found = SceneManager->getSceneNodeFromId(FollowedNodeId))
	{
		setFollowedNode(found);
		// The id is refreshed from the node that was found.
		FollowedNodeId = found->getID();
	}
}

bool CVeskAnimator3rdPersonCamera::isInScene(ISceneNode* node) const
{
	// The node is held, and a node whose parent is freed loses it: every node on the way up
	// is alive.
	ISceneNode* root = SceneManager ? SceneManager->getRootSceneNode() : 0;
	// Climbs the parents until the root is reached. A detached node, a node under another root, or
	// a null root gives false.
	for (ISceneNode* ancestor = node; ancestor; ancestor = ancestor->getParent())
		if (ancestor == root)
			return true;
	return false;
}

void CVeskAnimator3rdPersonCamera::animateNode(ISceneNode* node, u32 timeMs)
{
	// Only nodes of the program's camera type are animated; any other node is left untouched.
	if (!node || u32(node->getType()) != VESK_NODE_CAMERA)
		return;
	ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);
	// An animator made without a scene manager takes the one of the node it animates.
	if (!SceneManager)
		SceneManager = node->getSceneManager();
	resolveFollowedNode();
	// A followed node deleted from the scene is let go rather than followed out of it.
	letGoOfFollowedNodeOutOfScene();
	if (!FollowedNode)
		return;
	ISceneNode* followed = FollowedNode;

	// The target is set on every frame, including in the editor and when the camera is not active.
	camera->setTarget(followed->getAbsolutePosition() + TargetOffset + core::vector3df(0, TargetHeight, 0));
	// On a new followed node, the target is raised to the middle of its box: a box from Y 0 to 2
	// gives a TargetOffset of (0,1,0). LastTime is reset so that the first step does not span the
	// time spent before following.
	if (FollowedChanged)
	{
		followed->updateAbsolutePosition();
		camera->updateAbsolutePosition();
		const core::aabbox3df& box = followed->getBoundingBox();
		TargetOffset.set(0, (box.MaxEdge.Y - box.MinEdge.Y) * 0.5f, 0);
		LastTime = timeMs;
		FollowedChanged = false;
	}
	// In the editor or on a camera that is not active, only the target is aimed; the camera does
	// not move and Offset is not taken.
	if (isSceneEditorHost(SceneManager) || SceneManager->getActiveCamera() != camera)
		return;
	// Offset is taken once, from where the camera stands at that moment. It is rotated back by the
	// inverse of the node's rotation, so that it is expressed in the node's frame.
	if (isNearlyZero(Offset))
	{
		Offset = followed->getAbsolutePosition() - camera->getAbsolutePosition();
		core::matrix4 turn;
		turn.setRotationDegrees(followed->getRotation());
		core::matrix4 back;
		turn.getInverse(back);
		back.rotateVect(Offset);
	}
	// Unsigned subtraction keeps dt correct even when the millisecond timer wraps.
	const u32 dt = timeMs - LastTime;
	LastTime = timeMs;

	core::vector3df place = placeBehind(camera, followed, dt);
	// The walls are checked only when the camera would move. The followed node is left out of the
	// world during the check so that its own triangles cannot block the camera, and it is put back
	// afterwards.
	if (CollideWithWorld && World && !isNearlyZero(place - camera->getPosition()))
	{
		CVeskWorldSelector* worldSelector = dynamic_cast<CVeskWorldSelector*>(World);
		if (worldSelector)
			worldSelector->setNodeToIgnore(followed);
		place = keepOutOfWalls(camera->getTarget(), place);
		if (worldSelector)
			worldSelector->setNodeToIgnore(0);
	}
	// Moves within NEAR_ZERO are not applied.
	if (!isNearlyZero(place - camera->getPosition()))
		camera->setPosition(place);
}

core::vector3df CVeskAnimator3rdPersonCamera::placeBehind(ISceneNode* camera, ISceneNode* followed, u32 dt) const
{
	const core::vector3df followedAt = followed->getAbsolutePosition();
	switch (FollowMode)
	{
	case EFM_FOLLOW_FROM_BEHIND:
	{
		core::matrix4 turn;
		turn.setRotationDegrees(followed->getRotation());
		core::matrix4 modelTurn;
		modelTurn.setRotationDegrees(AdditionalRotationForLooking);
		// The node-frame offset is turned by the node's rotation combined with the extra look
		// rotation, so that it points behind the node.
		core::vector3df behind = Offset;
		(turn * modelTurn).rotateVect(behind);
		const core::vector3df desired = followedAt - behind;
		const f32 distance = camera->getAbsolutePosition().getDistanceFrom(desired);
		// Smoothing at 0, or a camera too far away, jumps straight to the place. With an Offset of
		// length 5, anything beyond 11 units jumps.
		if (std::fabs(FollowSmoothingSpeed) <= NEAR_ZERO || distance > MAX_GLIDE_OFFSETS * Offset.getLength())
			return desired;
		// The step grows with the square root of the distance and never goes past the place.
		// Example: speed 15, dt 16 and distance 4 give 15·0.016·2 = 0.48 units.
		const f32 stepLength = core::min_(distance, FollowSmoothingSpeed * (f32(dt) / 1000.f) * std::sqrt(distance));
		core::vector3df way = desired - camera->getPosition();
		way.normalize();
		return camera->getPosition() + way * stepLength;
	}
	case EFM_FOLLOW_FROM_BEHIND_FIXED_ROTATION:
		// In this mode there is no smoothing and no rotation: the offset is applied as it stands.
		return followedAt - Offset;
	default:
		// EFM_FIXED and any unknown mode keep the camera where it is.
		return camera->getPosition();
	}
}

core::vector3df CVeskAnimator3rdPersonCamera::keepOutOfWalls(const core::vector3df& start, const core::vector3df& place) const
{
	core::vector3df way = place - start;
	const f32 length = way.getLength();
	way.normalize();
	// The margin is a tenth of the offset: an Offset of length 5 gives 0.5.
	const f32 margin = Offset.getLength() * WALL_MARGIN_FRACTION;
	core::vector3df hit;
	// The line runs past the place by the margin, so that a wall just behind the place still pulls
	// the camera in front of it.
	if (!findFrontFacingHit(World, core::line3df(start, place + way * margin), hit))
		return place;
	core::vector3df towardsHit = hit - start;
	// The hit distance minus the margin, kept between 0 and the original length. With length 5 and
	// margin 0.5, a hit at 3 gives 2.5 and a hit at 0.3 gives 0, which puts the camera on the
	// start.
	const f32 pulledLength = core::min_(core::max_(margin, towardsHit.getLength()) - margin, length);
	towardsHit.normalize();
	return start + towardsHit * pulledLength;
}

// The clone copies the settings but none of the runtime state: the followed node, Offset and the
// world are found or set again.
ISceneNodeAnimator* CVeskAnimator3rdPersonCamera::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimator3rdPersonCamera* clone = new CVeskAnimator3rdPersonCamera(newManager ? newManager : SceneManager, CursorControl);
	clone->FollowedNodeId = FollowedNodeId;
	clone->FollowSmoothingSpeed = FollowSmoothingSpeed;
	clone->AdditionalRotationForLooking = AdditionalRotationForLooking;
	clone->FollowMode = FollowMode;
	clone->TargetHeight = TargetHeight;
	clone->CollideWithWorld = CollideWithWorld;
	return clone;
}

// readBinary reads these fields in this same order, so the two must change together.
void CVeskAnimator3rdPersonCamera::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(FollowedNodeId);
	writer->writeVector(AdditionalRotationForLooking);
	writer->writeInt(FollowMode);
	writer->writeFloat(FollowSmoothingSpeed);
	writer->writeFloat(TargetHeight);
	writer->writeInt(CollideWithWorld ? FLAG_COLLIDE_WITH_WORLD : 0);
}

void CVeskAnimator3rdPersonCamera::readBinary(CVeskDeserializer* reader)
{
	IrrlichtDevice* device = reader->getDevice();
	setFollowedNodeId(reader->readInt());
	AdditionalRotationForLooking = usableDegrees(reader->readVector(), device);
	// FollowMode is taken unchecked here, unlike in deserializeAttributes.
	FollowMode = reader->readInt();
	// The fallbacks are the constructor's defaults.
	FollowSmoothingSpeed = usableCharacterSpeed(reader->readFloat(), 15.f, device);
	TargetHeight = usableCharacterSpeed(reader->readFloat(), 0.f, device);
	CollideWithWorld = (reader->readInt() & FLAG_COLLIDE_WITH_WORLD) != 0;
}

void CVeskAnimator3rdPersonCamera::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addString("Object to Follow", core::stringc(FollowedNodeId).c_str());
	// A mode outside the names is written with an empty name.
	out->addEnum("FollowMode", FollowMode >= 0 && FollowMode < FOLLOW_MODE_COUNT ? FOLLOW_MODE_NAMES[FollowMode] : "",
		FOLLOW_MODE_NAMES);
	out->addVector3d("AdditionalRotationForLooking", AdditionalRotationForLooking);
	// Smoothing is shown only for follow-from-behind, the one mode placeBehind uses it in.
	if (FollowMode == EFM_FOLLOW_FROM_BEHIND)
		out->addFloat("FollowSmoothingSpeed", FollowSmoothingSpeed);
	out->addFloat("TargetHeight", TargetHeight);
	out->addBool("CollideWithWorld", CollideWithWorld);
}

void CVeskAnimator3rdPersonCamera::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Object to Follow"))
	{
		// atoi turns non-numbers into 0, which changes nothing; the reserved ids 1 to 9 mean
		// follow nothing; negative ids are ignored.
		const s32 id = std::atoi(in->getAttributeAsString("Object to Follow").c_str());
		if (id > HIGHEST_RESERVED_ID)
			setFollowedNodeId(id);
		else if (id >= 1)
			setFollowedNodeId(-1);
	}
	if (in->existsAttribute("FollowMode"))
	{
		// A name that is not in the list leaves the current mode unchanged.
		const s32 mode = in->getAttributeAsEnumeration("FollowMode", FOLLOW_MODE_NAMES);
		if (mode >= 0 && mode < FOLLOW_MODE_COUNT)
			FollowMode = mode;
	}
	if (in->existsAttribute("AdditionalRotationForLooking"))
		setAdditionalRotationForLooking(in->getAttributeAsVector3d("AdditionalRotationForLooking"));
	if (in->existsAttribute("FollowSmoothingSpeed"))
		setFollowSmoothingSpeed(in->getAttributeAsFloat("FollowSmoothingSpeed"));
	if (in->existsAttribute("TargetHeight"))
		setTargetHeight(in->getAttributeAsFloat("TargetHeight"));
	if (in->existsAttribute("CollideWithWorld"))
		CollideWithWorld = in->getAttributeAsBool("CollideWithWorld");
}

} // end namespace scene
} // end namespace irr
