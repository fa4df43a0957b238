/*
 * Carries out a shot in a scene and stores it in two forms. execute gathers the actors under the
 * root, lets aim pick the shooter and a line as long as the weapon range, and shortens that line
 * at the first world surface. A direct shot then damages the nearest live actor on the line; a
 * bullet shot clones a model node and sends it along the line with a flight animator that carries
 * the damage and the impact actions. The binary form writes optional parts only when a flag bit
 * says so, while the attribute form names nodes by name and turns names back into ids when read.
 */
#include "gameai/CHXActionShoot.h"
#include "actions/CHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "behaviours/veskNodePick.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "gameai/veskGameAIRules.h"
#include "movement/CVeskAnimatorFlyStraight.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ISceneManager.h>

#include <cmath>

using namespace irr;

namespace
{

// Ends with 0, as attribute enumerations need; a name's position is the ShootType value stored for
// it.
const c8* const SHOOT_TYPE_NAMES[] = { "Directly hit, no bullet", "Use a scene node clone as bullet", 0 };
// Stands in the attributes for ShootFromNodeId -1; a node with exactly this name would also read
// back as -1.
const c8* const FROM_CURRENT_AI_OR_CAMERA = "[the current AI or camera]";
// Bits of the stored flags word; each set bit means its optional block follows, in the order of
// these bits.
const s32 FLAG_SHOOT_FROM_NODE = 1;
const s32 FLAG_IMPACT_ACTIONS = 2;
const s32 FLAG_DISPLACEMENT = 4;
const f32 NEAR_ZERO = 0.000001f;
const f32 MAX_WEAPON_RANGE = 1e7f;
const f32 SURFACE_TOLERANCE = 0.01f;
//! No flight lasts longer than about 24 days.
const f64 MAX_FLIGHT_MS = 2e9;

//! The name of node id, or none.
const c8* nodeName(scene::ISceneManager* sceneManager, s32 id)
{
	// An id of -1 or one no node has gives an empty name.
	scene::ISceneNode* node = sceneManager && id != -1 ? sceneManager->getSceneNodeFromId(id) : 0;
	return node ? node->getName() : "";
}

//! The id of the node named name, or -1.
s32 nodeIdOf(scene::ISceneManager* sceneManager, const core::stringc& name)
{
	// An empty name gives -1 without any lookup.
	scene::ISceneNode* node = sceneManager && !name.empty() ? sceneManager->getSceneNodeFromName(name.c_str()) : 0;
	return node ? node->getID() : -1;
}

} // end anonymous namespace

CHXActionShoot::CHXActionShoot()
	: ShootType(EST_DIRECT), Damage(10), BulletSpeed(0.1f), BulletNodeId(-1), WeaponRange(1000.f), ShootFromNodeId(-1),
	  ShootToCameraTarget(false), AdditionalShootRotation(0, 0, 0), ShootPositionDisplacement(0, 0, 0), ImpactActions(0)
{
}

CHXActionShoot::~CHXActionShoot()
{
	// Releases the reference this action holds on its impact list.
	dropActionList(ImpactActions);
}

s32 CHXActionShoot::getType() const
{
	return EHAT_SHOOT;
}

void CHXActionShoot::setImpactActions(IHXActionHandler* actions)
{
	// Grabbing before dropping keeps a list alive when the same list is set again.
	if (actions)
		actions->grab();
	dropActionList(ImpactActions);
	ImpactActions = actions;
}

IHXAction* CHXActionShoot::clone() const
{
	CHXActionShoot* copy = new CHXActionShoot();
	copy->ShootType = ShootType;
	copy->Damage = Damage;
	copy->BulletSpeed = BulletSpeed;
	copy->BulletNodeId = BulletNodeId;
	copy->WeaponRange = WeaponRange;
	copy->ShootFromNodeId = ShootFromNodeId;
	copy->ShootToCameraTarget = ShootToCameraTarget;
	copy->AdditionalShootRotation = AdditionalShootRotation;
	copy->ShootPositionDisplacement = ShootPositionDisplacement;
	// The copy gets its own cloned list; setImpactActions takes a reference, so the one from
	// cloning is dropped.
	IHXActionHandler* impact = cloneActionList(ImpactActions);
	copy->setImpactActions(impact);
	if (impact)
		impact->drop();
	return copy;
}

void CHXActionShoot::setWeaponRange(f32 range)
{
	// Negative ranges are kept and make aim point the line backwards; NaN, infinity or e.g. 2e7
	// fall back to 1000 with a warning.
	if (std::isfinite(range) && std::fabs(range) <= MAX_WEAPON_RANGE)
	{
		WeaponRange = range;
		return;
	}
	logActionWarning("A shot's weapon range is unusable; it reaches 1000 units", core::stringc(range).c_str());
	WeaponRange = 1000.f;
}

void CHXActionShoot::replaceSceneNodeId(s32 oldId, s32 newId)
{
	if (ShootFromNodeId == oldId)
		ShootFromNodeId = newId;
}

void CHXActionShoot::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	core::array<scene::ISceneNode*> actors;
	collectActors(sceneManager->getRootSceneNode(), actors);
	core::line3df line;
	scene::ISceneNode* shooter = aim(currentNode, sceneManager, actors, line);
	if (!shooter)
		return;
	// Both kinds of shot use the line already cut at the first world surface.
	clipToWorld(sceneManager, actors, shooter, line);
	if (ShootType == EST_BULLET)
	{
		shootBullet(sceneManager, shooter, line);
		return;
	}
	scene::ISceneNode* hit = findHitActor(sceneManager, actors, shooter, line);
	if (!hit)
		return;
	// Set before the damage, since nothing may be touched once takeDamage has run.
	sceneManager->getParameters()->setAttribute("BulletPositionImpact", line.end);
	// The hit and die actions may delete nodes or switch the scene: nothing is used afterwards.
	findGameAI(hit)->takeDamage(Damage, hit);
}

// Tries, in order, the current node's AI shoot line when no node is chosen, the chosen node, then
// the active camera; it returns 0 only when all fail and there is no camera. A chosen id whose
// node is missing or is the root falls through to the camera.
scene::ISceneNode* CHXActionShoot::aim(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager,
	const core::array<scene::ISceneNode*>& actors, core::line3df& line) const
{
	scene::ISceneNode* shooter = 0;
	scene::ICameraSceneNode* camera = sceneManager->getActiveCamera();
	scene::ISceneNode* from = ShootFromNodeId != -1 ? sceneManager->getSceneNodeFromId(ShootFromNodeId) : 0;
	// The root has no box to shoot from: the camera shoots instead.
	if (isSceneRoot(from))
		from = 0;
	if (ShootFromNodeId == -1)
	{
		// Inside a character's attack actions the shot follows its line.
		const scene::CVeskAnimatorGameAI* ai = findGameAI(currentNode);
		if (ai && ai->getShootLine(line))
			shooter = currentNode;
	}
	else if (from)
	{
		const core::matrix4& toWorld = from->getAbsoluteTransformation();
		// The start is the box centre plus the displacement in the node's own space, then taken to
		// world space.
		line.start = from->getBoundingBox().getCenter() + ShootPositionDisplacement;
		toWorld.transformVect(line.start);
		if (ShootToCameraTarget && camera)
		{
			// Aims where the camera looks: the view ray is cut at the world and at the first
			// actor, and only its end is kept, so the shot goes from the node to that point.
			core::line3df view(camera->getAbsolutePosition(), camera->getTarget());
			view.end = view.start + (view.end - view.start).normalize() * WeaponRange;
			clipToWorld(sceneManager, actors, from, view);
			findHitActor(sceneManager, actors, from, view);
			line.end = view.end;
		}
		else
		{
			core::matrix4 turn;
			turn.setRotationDegrees(AdditionalShootRotation);
			// Local +X turned by the extra rotation and then by the node's transform; only the
			// direction matters, as the line is rescaled below.
			core::vector3df axis(1, 0, 0);
			turn.rotateVect(axis);
			toWorld.rotateVect(axis);
			line.end = line.start + axis;
		}
		shooter = from;
	}
	if (!shooter)
	{
		if (!camera)
			return 0;
		line = core::line3df(camera->getAbsolutePosition(), camera->getTarget());
		shooter = camera;
	}
	// For example, start (0,0,0), end (0,0,5) and range 1000 give end (0,0,1000); a range of -1000
	// gives (0,0,-1000). A zero-length direction stays zero in Irrlicht, leaving the end at the
	// start.
	line.end = line.start + (line.end - line.start).normalize() * WeaponRange;
	return shooter;
}

void CHXActionShoot::clipToWorld(scene::ISceneManager* sceneManager, const core::array<scene::ISceneNode*>& actors,
	scene::ISceneNode* shooter, core::line3df& line) const
{
	// The world selector comes from the first actor's AI; with no actors or no selector the line
	// is left as it is.
	scene::ITriangleSelector* world = actors.empty() ? 0 : findGameAI(actors[0])->getWorldSelector();
	core::vector3df hit;
	scene::ISceneNode* hitNode = 0;
	if (!world || !findWorldHit(sceneManager, world, line, shooter, hit, hitNode))
		return;
	// A little past the wall, so that an actor that is world geometry itself is still met there.
	const f32 distance = hit.getDistanceFrom(line.start) + SURFACE_TOLERANCE;
	// For example, a wall 250 units away with range 1000 moves the end to 250.01; a hit beyond the
	// range changes nothing.
	if (distance < WeaponRange)
		line.end = line.start + line.getVector().normalize() * distance;
}

// Skips the shooter, dead actors and actors the line does not pick; among the rest the one whose
// box centre is nearest, and nearer than WeaponRange, wins. With actors at 300 and 120 the one at
// 120 is hit and the line ends 120 units out.
scene::ISceneNode* CHXActionShoot::findHitActor(scene::ISceneManager* sceneManager,
	const core::array<scene::ISceneNode*>& actors, scene::ISceneNode* shooter, core::line3df& line) const
{
	scene::ISceneNode* hit = 0;
	f32 nearest = WeaponRange;
	for (u32 i = 0; i < actors.size(); ++i)
	{
		if (actors[i] == shooter || !findGameAI(actors[i])->isAlive() || !pickNode(sceneManager, actors[i], line, false, 0))
			continue;
		const f32 distance = actors[i]->getTransformedBoundingBox().getCenter().getDistanceFrom(line.start);
		if (distance < nearest)
		{
			nearest = distance;
			hit = actors[i];
		}
	}
	if (hit)
		line.end = line.start + line.getVector().normalize() * nearest;
	return hit;
}

void CHXActionShoot::shootBullet(scene::ISceneManager* sceneManager, scene::ISceneNode* shooter, const core::line3df& line)
{
	scene::ISceneNode* model = BulletNodeId != -1 ? sceneManager->getSceneNodeFromId(BulletNodeId) : 0;
	// The clone is placed under the root, so the model itself is never moved.
	scene::ISceneNode* bullet = model ? model->clone(sceneManager->getRootSceneNode(), sceneManager) : 0;
	if (!bullet)
		return;
	bullet->setPosition(line.start);
	bullet->updateAbsolutePosition();
	bullet->setVisible(true);
	// Clearing id and name keeps lookups by id or name finding the model and not the clones.
	bullet->setID(-1);
	bullet->setName("");
	bullet->setRotation(line.getVector().getHorizontalAngle());
	// A speed of 0 means one unit per millisecond; a negative one flies as fast forward.
	const f32 speed = std::fabs(BulletSpeed) <= NEAR_ZERO ? 1.f : std::fabs(BulletSpeed);
	// For example, a line of 500, a range of 1000 and a speed of 0.1 give a flight of 5000 ms and
	// an impact time of 10000 ms. Both are clamped before the integer casts; a negative range
	// makes the impact time negative.
	const f64 flightMs = f64(line.getLength()) / speed;
	const f64 impactMs = f64(WeaponRange) / speed;
	u32 now = 0;
	getActionTime(now);
	scene::CVeskAnimatorFlyStraight* flight = new scene::CVeskAnimatorFlyStraight(sceneManager, line.start, line.end,
		u32(core::clamp(flightMs, 0.0, MAX_FLIGHT_MS)), false, now, true, false, true);
	// The animator gets the shooter and the damage for its hit test, and the impact actions with
	// the time at which they run.
	flight->setBulletTest(shooter, Damage);
	flight->setImpactActions(ImpactActions, s32(core::clamp(impactMs, -MAX_FLIGHT_MS, MAX_FLIGHT_MS)));
	bullet->addAnimator(flight);
	// addAnimator takes its own reference, so the one from new is dropped here.
	flight->drop();
}

void CHXActionShoot::writeBinary(CVeskSerializer* writer)
{
	// Written only when some component differs from 0 by more than 1e-6.
	const bool displaced = !ShootPositionDisplacement.equals(core::vector3df(0, 0, 0), NEAR_ZERO);
	// readBinary reads these fields and blocks in exactly this order; changing one side alone
	// shifts every later value.
	const s32 flags = (ShootFromNodeId != -1 ? FLAG_SHOOT_FROM_NODE : 0) | (ImpactActions ? FLAG_IMPACT_ACTIONS : 0)
		| (displaced ? FLAG_DISPLACEMENT : 0);
	writer->writeInt(ShootType);
	writer->writeInt(Damage);
	writer->writeFloat(BulletSpeed);
	writer->writeInt(BulletNodeId);
	writer->writeFloat(WeaponRange);
	writer->writeInt(flags);
	if (flags & FLAG_SHOOT_FROM_NODE)
	{
		writer->writeInt(ShootFromNodeId);
		writer->writeBool(ShootToCameraTarget);
		writer->writeVector(AdditionalShootRotation);
	}
	if (flags & FLAG_IMPACT_ACTIONS)
		CHXActionHandler::writeOptional(writer, ImpactActions);
	if (flags & FLAG_DISPLACEMENT)
		writer->writeVector(ShootPositionDisplacement);
}

void CHXActionShoot::readBinary(CVeskDeserializer* reader)
{
	ShootType = reader->readInt();
	Damage = reader->readInt();
	BulletSpeed = reader->readFloat();
	BulletNodeId = reader->readInt();
	// Through setWeaponRange, so an unusable stored range becomes 1000; parts whose flag is clear
	// keep their current values.
	setWeaponRange(reader->readFloat());
	const s32 flags = reader->readInt();
	if (flags & FLAG_SHOOT_FROM_NODE)
	{
		ShootFromNodeId = reader->readInt();
		ShootToCameraTarget = reader->readBool();
		AdditionalShootRotation = reader->readVector();
	}
	if (flags & FLAG_IMPACT_ACTIONS)
		readActionListInto(reader, ImpactActions);
	if (flags & FLAG_DISPLACEMENT)
		ShootPositionDisplacement = reader->readVector();
}

// Bullet node and speed appear only for bullet shots, and the extra rotation only when shooting
// from a node without aiming at the camera target.
void CHXActionShoot::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	out->addEnum("Bullet", ShootType, SHOOT_TYPE_NAMES);
	if (ShootType == EST_BULLET)
	{
		out->addString("Which SceneNode as Bullet", nodeName(sceneManager, BulletNodeId));
		out->addFloat("BulletSpeed", BulletSpeed);
	}
	out->addInt("Damage", Damage);
	out->addFloat("WeaponRange", WeaponRange);
	out->addString("Shoot from which SceneNode",
		ShootFromNodeId == -1 ? FROM_CURRENT_AI_OR_CAMERA : nodeName(sceneManager, ShootFromNodeId));
	if (ShootFromNodeId != -1)
	{
		out->addBool("Shoot to camera target", ShootToCameraTarget);
		if (!ShootToCameraTarget)
			out->addVector3d("Additional Shoot Rotation", AdditionalShootRotation);
	}
	out->addVector3d("ShootPositionDisplacement", ShootPositionDisplacement);
}

// Only attributes that exist are applied; a node name that matches no node gives -1.
void CHXActionShoot::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("Bullet"))
		ShootType = in->getAttributeAsEnumeration("Bullet", SHOOT_TYPE_NAMES);
	if (in->existsAttribute("Which SceneNode as Bullet"))
		BulletNodeId = nodeIdOf(sceneManager, in->getAttributeAsString("Which SceneNode as Bullet"));
	if (in->existsAttribute("BulletSpeed"))
		BulletSpeed = in->getAttributeAsFloat("BulletSpeed");
	if (in->existsAttribute("Damage"))
		Damage = in->getAttributeAsInt("Damage");
	if (in->existsAttribute("WeaponRange"))
		setWeaponRange(in->getAttributeAsFloat("WeaponRange"));
	if (in->existsAttribute("Shoot from which SceneNode"))
	{
		const core::stringc name = in->getAttributeAsString("Shoot from which SceneNode");
		ShootFromNodeId = name == FROM_CURRENT_AI_OR_CAMERA ? -1 : nodeIdOf(sceneManager, name);
	}
	if (in->existsAttribute("Shoot to camera target"))
		ShootToCameraTarget = in->getAttributeAsBool("Shoot to camera target");
	if (in->existsAttribute("Additional Shoot Rotation"))
		AdditionalShootRotation = in->getAttributeAsVector3d("Additional Shoot Rotation");
	if (in->existsAttribute("ShootPositionDisplacement"))
		ShootPositionDisplacement = in->getAttributeAsVector3d("ShootPositionDisplacement");
}
