/*
 * Moves a node, or a camera's target, along a straight segment at constant speed, once or
 * repeating. It runs end steps when a single pass is over or when a bullet touches a living actor.
 * recalculate turns Start, End and TimeForWay into a unit direction and a distance per
 * millisecond, positionAt turns elapsed time into a place, and animateNode places the node each
 * frame. Once the way is done or a bullet hits, finish records the impact, runs the impact
 * actions, queues the node for deletion and removes the animator, each only where its setting asks
 * for it.
 */
#include "movement/CVeskAnimatorFlyStraight.h"
#include "actions/CHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "actions/veskCameraNode.h"
#include "behaviours/IVeskGameActor.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVeskSceneRuntime.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ILogger.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

//! Collects the nodes below node (depth first, node included) that carry a living game actor.
void collectLivingActors(ISceneNode* node, ISceneNode* shooter, ISceneNode* bullet, core::array<ISceneNode*>& actors)
{
	// The root is the scene manager itself, without a box: never an actor.
	if (node != shooter && node != bullet && node->getType() != ESNT_SCENE_MANAGER)
		if (IVeskGameActor* actor = dynamic_cast<IVeskGameActor*>(findAnimatorOfType(node, EVBT_GAME_AI)))
			if (actor->isAlive())
				actors.push_back(node);
	// Only the shooter and the bullet themselves are skipped; their children are still searched.
	for (ISceneNode* child : node->getChildren())
		collectLivingActors(child, shooter, bullet, actors);
}

} // end anonymous namespace

CVeskAnimatorFlyStraight::CVeskAnimatorFlyStraight(ISceneManager* sceneManager, const core::vector3df& start,
	const core::vector3df& end, u32 timeForWay, bool loop, u32 startTime, bool removeWhenDone, bool cameraTargetMode,
	bool deleteNodeWhenDone)
	: Start(start), End(end), WayLength(0), TimeFactor(0), StartTime(startTime), TimeForWay(timeForWay), Loop(loop),
	  RemoveWhenDone(removeWhenDone), CameraTargetMode(cameraTargetMode), DeleteNodeWhenDone(deleteNodeWhenDone),
	  SceneManager(sceneManager), ImpactActions(0), ImpactActionsMaxTime(0), IsBullet(false), Shooter(0), Damage(0)
{
	recalculate();
}

CVeskAnimatorFlyStraight::~CVeskAnimatorFlyStraight()
{
	dropActionList(ImpactActions);
	if (Shooter)
		Shooter->drop();
}

void CVeskAnimatorFlyStraight::addOneWayFlight(ISceneNode* node, const core::vector3df& from, const core::vector3df& to,
	u32 timeMs, bool cameraTargetMode)
{
	u32 now = 0;
	getActionTime(now);
	// With no scene manager this flight neither records an impact nor deletes its node; it removes
	// itself when done.
	CVeskAnimatorFlyStraight* flight = new CVeskAnimatorFlyStraight(0, from, to, timeMs, false, now, true, cameraTargetMode);
	node->addAnimator(flight);
	flight->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorFlyStraight::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_FLY_STRAIGHT);
}

void CVeskAnimatorFlyStraight::recalculate()
{
	Direction = End - Start;
	WayLength = f32(Direction.getLength());
	Direction.normalize();
	// A way from (0,0,0) to (0,0,100) in 2000 ms gives WayLength 100 and TimeFactor 0.05 units per
	// ms. A zero time leaves TimeFactor 0.
	TimeFactor = TimeForWay > 0 ? WayLength / f32(TimeForWay) : 0.f;
}

void CVeskAnimatorFlyStraight::setBulletTest(ISceneNode* shooter, s32 damage)
{
	// Grabbing before dropping keeps the node alive when the same shooter is passed again.
	if (shooter)
		shooter->grab();
	if (Shooter)
		Shooter->drop();
	Shooter = shooter;
	Damage = damage;
	IsBullet = true;
}

void CVeskAnimatorFlyStraight::setImpactActions(IHXActionHandler* actions, s32 maxTime)
{
	if (actions)
		actions->grab();
	dropActionList(ImpactActions);
	ImpactActions = actions;
	ImpactActionsMaxTime = maxTime;
}

core::vector3df CVeskAnimatorFlyStraight::positionAt(u32 timeMs, bool& done) const
{
	const u32 elapsed = timeMs - StartTime;
	// A way of no time is over at once, looping or not.
	if (TimeForWay > 0 && (Loop || elapsed < TimeForWay))
	{
		done = false;
		// Looping with the example above, elapsed 4500 wraps to 500 and the place is 25 along. On
		// a single pass elapsed is below TimeForWay, so fmod leaves it unchanged.
		return Start + Direction * (f32(fmod(f64(elapsed), f64(TimeForWay))) * TimeFactor);
	}
	done = true;
	return End;
}

void CVeskAnimatorFlyStraight::place(ISceneNode* node, const core::vector3df& position) const
{
	if (!CameraTargetMode)
		node->setPosition(position);
	else if (ICameraSceneNode* camera = asCameraNode(node))
		camera->setTarget(position);
}

void CVeskAnimatorFlyStraight::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	bool done = false;
	place(node, positionAt(timeMs, done));
	// Only a finished way or a bullet past its first frame has more to do. A looping flight with a
	// nonzero time that is not a bullet never gets further.
	if (!done && !(IsBullet && timeMs != StartTime))
		return;
	// A hit actor's actions and the impact actions may delete nodes, reload or switch the
	// scene; this behaviour, its node and the manager stay until the end steps are over.
	grab();
	node->grab();
	ISceneManager* sceneManager = SceneManager;
	if (sceneManager)
		sceneManager->grab();
	if (IsBullet && timeMs != StartTime)
		done = hitsActor(node) || done;
	if (done)
		finish(node, timeMs - StartTime);
	if (sceneManager)
		sceneManager->drop();
	node->drop();
	drop();
}

bool CVeskAnimatorFlyStraight::hitsActor(ISceneNode* node) const
{
	ISceneManager* sceneManager = SceneManager ? SceneManager : node->getSceneManager();
	if (!sceneManager)
		return false;
	// The absolute transform lags behind the setPosition above until it is refreshed, and the
	// transformed box is built from it.
	node->updateAbsolutePosition();
	const core::aabbox3df bulletBox = node->getTransformedBoundingBox();
	core::array<ISceneNode*> actors;
	// Every living actor is gathered first; only the first one, in depth-first order, whose box
	// touches the bullet's takes damage.
	collectLivingActors(sceneManager->getRootSceneNode(), Shooter, node, actors);
	for (u32 i = 0; i < actors.size(); ++i)
	{
		if (!actors[i]->getTransformedBoundingBox().intersectsWithBox(bulletBox))
			continue;
		ISceneNode* hit = actors[i];
		// The hit node is held while takeDamage runs, so it outlives whatever that call does to
		// it.
		hit->grab();
		if (IVeskGameActor* actor = dynamic_cast<IVeskGameActor*>(findAnimatorOfType(hit, EVBT_GAME_AI)))
			actor->takeDamage(Damage, hit);
		hit->drop();
		return true;
	}
	return false;
}

void CVeskAnimatorFlyStraight::finish(ISceneNode* node, u32 elapsed)
{
	if (SceneManager)
		SceneManager->getParameters()->setAttribute("BulletPositionImpact", node->getPosition());
	// With ImpactActionsMaxTime 300, an end 250 ms after the start runs the actions and one at 400
	// ms does not; a value of 0 or less always runs them.
	if (ImpactActions && (ImpactActionsMaxTime < 1 || u32(ImpactActionsMaxTime) >= elapsed))
	{
		ISceneManager* sceneManager = SceneManager ? SceneManager : node->getSceneManager();
		runTriggeredActions(ImpactActions, node, sceneManager);
	}
	if (DeleteNodeWhenDone && SceneManager)
		if (CVeskSceneRuntime* runtime = getSceneRuntime(SceneManager))
			runtime->addToDeletionQueue(node);
	if (RemoveWhenDone)
		node->removeAnimator(this);
}

ISceneNodeAnimator* CVeskAnimatorFlyStraight::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// Only the way and its flags are copied: the clone has no scene manager, bullet settings,
	// impact actions or node deletion.
	return new CVeskAnimatorFlyStraight(0, Start, End, TimeForWay, Loop, StartTime, RemoveWhenDone, CameraTargetMode);
}

IHXAction* CVeskAnimatorFlyStraight::getActionOfType(s32 actionType)
{
	return getListActionOfType(ImpactActions, actionType);
}

void CVeskAnimatorFlyStraight::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(ImpactActions, oldId, newId);
}

void CVeskAnimatorFlyStraight::writeBinary(CVeskSerializer* writer)
{
	writer->writeVector(Start);
	writer->writeVector(End);
	// readBinary reads these back in this order; bullet and impact settings are not stored.
	writer->writeInt(s32(TimeForWay));
	writer->writeBool(Loop);
}

void CVeskAnimatorFlyStraight::readBinary(CVeskDeserializer* reader)
{
	Start = reader->readVector();
	End = reader->readVector();
	const s32 timeForWay = reader->readInt();
	Loop = reader->readBool();
	if (timeForWay < 0 && reader->getDevice())
		reader->getDevice()->getLogger()->log("A straight flight's time is negative; it stands at its end",
			core::stringc(timeForWay).c_str(), ELL_WARNING);
	// A negative time becomes 0, which makes the way over at once.
	TimeForWay = u32(core::max_(timeForWay, 0));
	recalculate();
}

void CVeskAnimatorFlyStraight::drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour)
{
	if (!driver)
		return;
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	video::SMaterial material;
	material.Lighting = false;
	setVeskMaterial(driver, material);
	driver->draw3DLine(Start, End, colour);
}

void CVeskAnimatorFlyStraight::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addVector3d("Start", Start);
	out->addVector3d("End", End);
	out->addInt("TimeForWay", s32(TimeForWay));
	out->addBool("Loop", Loop);
}

void CVeskAnimatorFlyStraight::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Start"))
		Start = in->getAttributeAsVector3d("Start");
	if (in->existsAttribute("End"))
		End = in->getAttributeAsVector3d("End");
	// Each attribute is optional; recalculate then brings the derived direction and speed up to
	// date.
	if (in->existsAttribute("TimeForWay"))
		TimeForWay = u32(core::max_(in->getAttributeAsInt("TimeForWay"), 0));
	if (in->existsAttribute("Loop"))
		Loop = in->getAttributeAsBool("Loop");
	recalculate();
}

} // end namespace scene
} // end namespace irr
