/*
 * Corrects each frame's movement of a node, made by other code or animators, against the triangles
 * of a world, either with an ellipsoid sweep or, when the scene has a physics simulation, through
 * a physics body. `animateNode` binds the node and starts its clock, measures how far the node
 * moved since the last frame, and tries once to make a body. It then takes a physics step or a
 * sweep step and carries a camera's target along. Sweep results are kept for a collision callback,
 * which may overrule them. Jumps, gravity, falling time and steps up feed the vertical motion.
 */
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/veskCharacterValues.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "physics/CVeskScenePhysics.h"
#include "physics/IBody.h"
#include "physics/IPhysicsSimulation.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskBehaviours.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

// Per-component tolerance used for vectors, triangles and the gravity flag.
const f32 NEAR_ZERO = 0.000001f;
//! Longer pauses between frames count as this long, so that a stalled frame or a scene that
//! was away does not sweep the node through the floor.
const u32 MAX_STEP_MS = 150;
//! A falling node is pulled harder each second it falls, up to this many seconds' worth.
const f32 MAX_FALL_SECONDS = 5.f;
// Stands in for the seconds fallen while standing, so that the sweep keeps a slight downward pull
// on every frame.
const f32 STANDING_PULL_FACTOR = 0.001f;
//! The physics body moves at this many units per second for each unit the node was moved in a
//! frame.
const f32 PHYSICS_VELOCITY_FACTOR = 6.f;
const f64 DEGREES_TO_RADIANS = 0.017453292519943295;
const f32 RADIANS_TO_DEGREES = 57.295776f;
// Used when the scene has no extension; like the extension's value, it is scaled by -0.1 before
// use.
const f32 DEFAULT_SCENE_GRAVITY = 10.f;
//! The physics world advances a hundredth of the timer's time.
const f32 PHYSICS_SECONDS_PER_MS = 0.01f * 0.001f * 1000.f;
//! Smaller rises of the sweep over the ground are its distance kept from the floor, not a step.
const f32 MIN_STEP_UP = 0.01f;

bool isNearlyZero(const core::vector3df& v)
{
	return std::fabs(v.X) <= NEAR_ZERO && std::fabs(v.Y) <= NEAR_ZERO && std::fabs(v.Z) <= NEAR_ZERO;
}

// The sweep's triangle starts all zero, so a triangle still all zero after the sweep means nothing
// was hit.
bool isNearlyZero(const core::triangle3df& triangle)
{
	return isNearlyZero(triangle.pointA) && isNearlyZero(triangle.pointB) && isNearlyZero(triangle.pointC);
}

//! The world selector, when world is the program's, that can leave a node out.
CVeskWorldSelector* asWorldSelector(ITriangleSelector* world)
{
	// Gives null for any other selector, in which case callers skip leaving the node out.
	return dynamic_cast<CVeskWorldSelector*>(world);
}

} // end anonymous namespace

// The values pass through the usable* helpers; the world is held; a node given here is bound at
// once.
CVeskAnimatorCollisionResponse::CVeskAnimatorCollisionResponse(ISceneManager* sceneManager, ITriangleSelector* world,
	ISceneNode* node, const core::vector3df& ellipsoidRadius, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
	: EllipsoidRadius(usableEllipsoidRadius(ellipsoidRadius)),
	  EllipsoidTranslation(usableEllipsoidTranslation(ellipsoidTranslation)), AffectedByGravity(true),
	  LastPosition(0, 0, 0), World(world), Node(0), SceneManager(sceneManager), LastTime(0), ClockPending(false),
	  SlidingValue(usableSlidingValue(slidingValue)), Falling(false), NodeIsCamera(false), AnimateTarget(true),
	  EnableInclination(false), SlidingValueLocked(false), FallStartTime(0), JumpRemaining(0.f), PhysicsTried(false),
	  Simulation(0), Body(0), CollisionOccurred(false), CollisionPoint(0, 0, 0), CollisionResultPosition(0, 0, 0),
	  CollisionNode(0), CollisionCallback(0)
{
	if (World)
		World->grab();
	if (node)
		setTargetNode(node);
}

CVeskAnimatorCollisionResponse::~CVeskAnimatorCollisionResponse()
{
	// Simulation is set whenever Body is, since createBody sets the two together.
	if (Body)
	{
		Simulation->removeBody(Body);
		Body->drop();
	}
	if (Simulation)
		Simulation->drop();
	if (World)
		World->drop();
	if (CollisionCallback)
		CollisionCallback->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorCollisionResponse::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_COLLISION_RESPONSE);
}

void CVeskAnimatorCollisionResponse::setEllipsoidRadius(const core::vector3df& radius)
{
	EllipsoidRadius = usableEllipsoidRadius(radius);
}

void CVeskAnimatorCollisionResponse::setEllipsoidTranslation(const core::vector3df& translation)
{
	EllipsoidTranslation = usableEllipsoidTranslation(translation);
}

void CVeskAnimatorCollisionResponse::setSlidingValue(f32 value)
{
	SlidingValue = usableSlidingValue(value);
}

void CVeskAnimatorCollisionResponse::setGravity(const core::vector3df& gravity)
{
	// Only the Y component is checked: any nonzero Y switches gravity on, and the strength itself
	// comes from the scene. A scene gravity of 10 makes getGravity give (0,-1,0).
	AffectedByGravity = std::fabs(gravity.Y) > NEAR_ZERO;
}

core::vector3df CVeskAnimatorCollisionResponse::getGravity() const
{
	return core::vector3df(0, AffectedByGravity ? getSceneGravity() * -0.1f : 0.f, 0);
}

f32 CVeskAnimatorCollisionResponse::getSceneGravity() const
{
	CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
	return extension ? extension->getSettings().Gravity : DEFAULT_SCENE_GRAVITY;
}

void CVeskAnimatorCollisionResponse::jump(f32 jumpSpeed)
{
	// A new jump starts only once the previous one is spent. The speed is stored ×100, so a speed
	// of 0.5 gives 50. Non-finite speeds are ignored.
	if (std::fabs(JumpRemaining) <= NEAR_ZERO && std::isfinite(jumpSpeed))
		JumpRemaining = jumpSpeed * 100.f;
}

void CVeskAnimatorCollisionResponse::setWorld(ITriangleSelector* newWorld)
{
	// A new world clears falling and restarts the clock on the next frame.
	Falling = false;
	ClockPending = true;
	if (newWorld)
		newWorld->grab();
	if (World)
		World->drop();
	World = newWorld;
}

void CVeskAnimatorCollisionResponse::setTargetNode(ISceneNode* node)
{
	// Clearing Node before binding means the next animateNode treats the node as bound rather than
	// new.
	Node = 0;
	bind(node);
}

void CVeskAnimatorCollisionResponse::setCollisionCallback(ICollisionCallback* callback)
{
	if (callback)
		callback->grab();
	if (CollisionCallback)
		CollisionCallback->drop();
	CollisionCallback = callback;
}

void CVeskAnimatorCollisionResponse::restart()
{
	// Makes the next animateNode see a new node: it rebinds from the node's current position and
	// skips moving on that frame.
	Node = 0;
}

void CVeskAnimatorCollisionResponse::setPhysicsVelocity(const core::vector3df& velocity)
{
	if (Body)
		Body->setLinearVelocity(velocity);
}

void CVeskAnimatorCollisionResponse::bind(ISceneNode* node)
{
	Node = node;
	if (node && !SceneManager)
		SceneManager = node->getSceneManager();
	if (node)
	{
		// LastPosition becomes the reference from which the next movement is measured.
		LastPosition = node->getPosition();
		NodeIsCamera = u32(node->getType()) == VESK_NODE_CAMERA;
		// The node may have been placed anew (a restart before a teleport): the body, from which
		// the node takes its place every frame, goes with it.
		if (Body)
			Body->setPosition(LastPosition - EllipsoidTranslation);
	}
	// The clock starts with the node's first frame.
	ClockPending = true;
}

void CVeskAnimatorCollisionResponse::animateNode(ISceneNode* node, u32 timeMs)
{
	// A node not yet bound is only bound on this frame, and its clock starts now.
	if (node != Node)
	{
		bind(node);
		LastTime = timeMs;
		ClockPending = false;
		return;
	}
	// Without a world nothing is done, even when a body exists.
	if (!node || !World)
		return;
	if (ClockPending)
	{
		LastTime = timeMs;
		ClockPending = false;
	}
	u32 dt = timeMs - LastTime;
	LastTime = timeMs;
	// A pause of 2000 ms counts as 150.
	if (dt >= MAX_STEP_MS)
		dt = MAX_STEP_MS;
	if (dt == 0)
		return;

	const core::vector3df position = node->getPosition();
	// The movement is what other code did to the node since the last frame; this step corrects it.
	const core::vector3df movement = position - LastPosition;
	ICameraSceneNode* camera = NodeIsCamera ? static_cast<ICameraSceneNode*>(node) : 0;
	// The target's offset from the camera is kept so that the target can move with the camera.
	const core::vector3df targetOffset = camera ? camera->getTarget() - position : core::vector3df();
	const f32 gravity = AffectedByGravity ? getSceneGravity() * -0.1f : 0.f;

	// Tried only once: without a simulation, the node uses the sweep from then on.
	if (!PhysicsTried)
		createBody(node);
	bool moveTarget = true;
	if (Body)
		takePhysicsStep(node, movement, dt);
	else
		moveTarget = takeCollisionStep(node, movement, timeMs, dt, gravity);

	// The target follows only when the step moved the node (a physics step always counts), and
	// only when no model-viewer animator on the node manages it.
	if (moveTarget && camera && AnimateTarget && !findAnimatorOfType(node, EVBT_CAMERA_MODEL_VIEWER))
		camera->setTarget(node->getPosition() + targetOffset);
	// Recorded after any correction, so that the next movement is measured from where the node
	// ended up.
	LastPosition = node->getPosition();
}

bool CVeskAnimatorCollisionResponse::takeCollisionStep(ISceneNode* node, core::vector3df movement, u32 timeMs,
	u32 dt, f32 gravity)
{
	// While falling, gravity grows with the seconds fallen, up to 5. With a gravity of -1 and dt
	// 20: standing gives -0.02 per step; after 2 s of falling it gives -40.
	const f32 fallFactor = Falling ? core::min_(f32(timeMs - FallStartTime) / 1000.f, MAX_FALL_SECONDS) : STANDING_PULL_FACTOR;
	const core::vector3df gravityStep(0, gravity * f32(dt) * fallFactor, 0);
	// Each frame adds JumpRemaining·0.001·dt upward and uses up dt. With 50 and dt 20 the rises
	// are 1, then 0.6, then 0.2, after which the jump ends.
	if (JumpRemaining > 0.f)
	{
		movement.Y += JumpRemaining * 0.001f * f32(dt);
		JumpRemaining = core::max_(JumpRemaining - f32(dt), 0.f);
	}
	// With nothing to move, true is returned and the target is set where it already is.
	if (isNearlyZero(movement + gravityStep))
		return true;
	// Unless locked, the sliding value follows the radius: a radius of length 50 gives 0.05.
	if (!SlidingValueLocked)
		SlidingValue = EllipsoidRadius.getLength() * 0.001f;

	core::triangle3df triangle(core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(0, 0, 0));
	bool outFalling = false;
	ISceneNode* touched = 0;
	core::vector3df hitPosition;
	CVeskWorldSelector* worldSelector = asWorldSelector(World);
	if (worldSelector)
		worldSelector->setNodeToIgnore(node);
	// The sweep starts from the ellipsoid's centre at the last position and is carried by movement
	// and gravity; the node's current position is not its start.
	const core::vector3df rest = SceneManager->getSceneCollisionManager()->getCollisionResultPosition(World,
		LastPosition - EllipsoidTranslation, EllipsoidRadius, movement, triangle, hitPosition, outFalling, touched,
		SlidingValue, gravityStep);
	if (worldSelector)
		worldSelector->setNodeToIgnore(0);
	const core::vector3df newPosition = rest + EllipsoidTranslation;

	// These results are kept for the callback to read through the animator.
	CollisionOccurred = !isNearlyZero(triangle);
	CollisionTriangle = triangle;
	CollisionPoint = hitPosition;
	CollisionNode = touched;
	CollisionResultPosition = newPosition;
	if (outFalling)
	{
		// The fall start is taken only on the first falling frame, so the fall factor grows while
		// the node keeps falling.
		if (!Falling)
			FallStartTime = timeMs;
		Falling = true;
	}
	else
		Falling = false;

	// A callback that takes the collision lets the node go where it was moved.
	if (CollisionOccurred && CollisionCallback && CollisionCallback->onCollision(*this))
		return true;
	// Compared with where the node is now; a node already at the result is not set again.
	const bool moved = !isNearlyZero(node->getPosition() - newPosition);
	if (moved)
		node->setPosition(newPosition);
	// Also when the node rests where it was: the ground under it may have turned, or the node.
	if (EnableInclination && !Falling && CollisionOccurred)
		tiltToGround(node, triangle);
	// The camera target follows only when the node was actually set.
	return moved;
}

void CVeskAnimatorCollisionResponse::tiltToGround(ISceneNode* node, const core::triangle3df& ground)
{
	// The ground triangle is turned about its centroid by the node's yaw, and pitch and roll are
	// taken from its normal; the yaw itself is kept. A flat ground with normal (0,1,0) gives (0,
	// yaw, 0).
	const f32 yaw = node->getRotation().Y;
	const f64 cosine = std::cos(yaw * DEGREES_TO_RADIANS);
	const f64 sine = std::sin(yaw * DEGREES_TO_RADIANS);
	const f32 cx = (ground.pointA.X + ground.pointB.X + ground.pointC.X) * 0.33333334f;
	const f32 cz = (ground.pointA.Z + ground.pointB.Z + ground.pointC.Z) * 0.33333334f;
	core::vector3df turned[3] = { ground.pointA, ground.pointB, ground.pointC };
	for (core::vector3df& point : turned)
	{
		const f64 x = point.X - cx;
		const f64 z = point.Z - cz;
		point.X = f32(cx + cosine * x - sine * z);
		point.Z = f32(cz + sine * x + cosine * z);
	}
	const core::vector3df normal = (turned[1] - turned[0]).crossProduct(turned[2] - turned[0]);
	node->setRotation(core::vector3df(std::atan2(normal.Z, normal.Y) * RADIANS_TO_DEGREES, yaw,
		-std::atan2(normal.X, normal.Y) * RADIANS_TO_DEGREES));
}

void CVeskAnimatorCollisionResponse::createBody(ISceneNode* node)
{
	// Set first so that a failed attempt is not repeated on every frame.
	PhysicsTried = true;
	physics::IPhysicsSimulation* simulation = getScenePhysicsSimulation(SceneManager);
	if (!simulation)
		return;
	node->updateAbsolutePosition();
	// Made where the ellipsoid is, so that the node, which keeps its translation from the body,
	// stays where it stands.
	physics::IBody* body = simulation->createBody(physics::EPST_ELLIPSOID, node->getAbsolutePosition() - EllipsoidTranslation,
		node->getRotation(), getBodyRadius() * 2.f, AffectedByGravity, 1.f);
	if (!body)
		return;
	// Both are held and released in the destructor.
	Simulation = simulation;
	Simulation->grab();
	Body = body;
	Body->grab();
}

core::vector3df CVeskAnimatorCollisionResponse::getBodyRadius() const
{
	// Bodies have always been made as wide as the ellipsoid's radius and twice its height.
	return core::vector3df(EllipsoidRadius.X * 0.5f, EllipsoidRadius.Y, EllipsoidRadius.X * 0.5f);
}

void CVeskAnimatorCollisionResponse::takePhysicsStep(ISceneNode* node, const core::vector3df& movement, u32 dt)
{
	// The node is placed from the body's centre on every frame, and the movement others made
	// becomes the body's velocity.
	const core::vector3df centre = Body->getTransformation().getTranslation();
	node->setPosition(centre + EllipsoidTranslation);
	// A move of 0.5 along X becomes a velocity of 3 units per second.
	core::vector3df velocity = movement * PHYSICS_VELOCITY_FACTOR;
	const core::vector3df current = Body->getLinearVelocity();
	// With gravity, the body keeps its own vertical speed; without it, only the movement sets Y.
	if (AffectedByGravity)
		velocity.Y += current.Y;
	if (JumpRemaining > 0.f)
	{
		// A JumpRemaining of 50 gives 3, which takes off only while the vertical speed is below
		// 0.03. The jump is cleared either way.
		const f32 jumpVelocity = JumpRemaining * 0.01f * PHYSICS_VELOCITY_FACTOR;
		// Only a body nearly at rest vertically takes off.
		if (0.01f * jumpVelocity > std::fabs(current.Y))
			velocity.Y += jumpVelocity;
		JumpRemaining = 0.f;
	}
	else if (const f32 rise = findStepUp(node, centre, movement))
	{
		// Up by the rise within the frame's world time, against the frame's gravity.
		const f32 seconds = f32(dt) * PHYSICS_SECONDS_PER_MS;
		// With dt 20 the world time is 0.2 s: a rise of 0.3 under gravity 10 needs 1.5 + 2 = 3.5.
		velocity.Y = core::max_(velocity.Y, rise / seconds + getSceneGravity() * seconds);
	}
	Body->setLinearVelocity(velocity);
}

f32 CVeskAnimatorCollisionResponse::findStepUp(ISceneNode* node, const core::vector3df& centre, const core::vector3df& movement)
{
	// Only the horizontal part of the movement is swept.
	const core::vector3df along(movement.X, 0, movement.Z);
	if (isNearlyZero(along))
		return 0.f;
	// The body meets a step's upright face flat on and stops there; the sweep slides up over
	// its edge. The body rises by what the sweep rose.
	core::triangle3df triangle;
	core::vector3df hitPosition;
	bool falling = false;
	ISceneNode* touched = 0;
	CVeskWorldSelector* worldSelector = asWorldSelector(World);
	if (worldSelector)
		worldSelector->setNodeToIgnore(node);
	// Swept from the body's centre at the body's size, with no gravity.
	const core::vector3df rest = SceneManager->getSceneCollisionManager()->getCollisionResultPosition(World, centre,
		getBodyRadius(), along, triangle, hitPosition, falling, touched, SlidingValue, core::vector3df(0, 0, 0));
	if (worldSelector)
		worldSelector->setNodeToIgnore(0);
	const f32 rise = rest.Y - centre.Y;
	// Rises up to 0.01, such as 0.005, count as no step.
	return rise > MIN_STEP_UP ? rise : 0.f;
}

void CVeskAnimatorCollisionResponse::drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour)
{
	if (!driver || !node)
		return;
	// Draws three ellipses through the ellipsoid's centre, in the XZ, YZ and XY planes, each in 16
	// segments; the 17th point closes the loop.
	const core::vector3df centre = node->getAbsolutePosition() - EllipsoidTranslation;
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	video::SMaterial material;
	material.Lighting = false;
	driver->setMaterial(material);
	const u32 segments = 16;
	core::vector3df previous[3];
	for (u32 i = 0; i <= segments; ++i)
	{
		const f32 angle = f32(i) * core::PI * 2.f / f32(segments);
		const f32 c = std::cos(angle);
		const f32 s = std::sin(angle);
		const core::vector3df points[3] = {
			centre + core::vector3df(c * EllipsoidRadius.X, 0, s * EllipsoidRadius.Z),
			centre + core::vector3df(0, c * EllipsoidRadius.Y, s * EllipsoidRadius.Z),
			centre + core::vector3df(c * EllipsoidRadius.X, s * EllipsoidRadius.Y, 0),
		};
		for (u32 e = 0; e < 3; ++e)
		{
			// The first point only starts each line.
			if (i > 0)
				driver->draw3DLine(previous[e], points[e], colour);
			previous[e] = points[e];
		}
	}
}

ISceneNodeAnimator* CVeskAnimatorCollisionResponse::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The clone is made with no node and binds on its first frame. It starts without a body or a
	// callback.
	CVeskAnimatorCollisionResponse* clone = new CVeskAnimatorCollisionResponse(newManager ? newManager : SceneManager,
		World, 0, EllipsoidRadius, EllipsoidTranslation, SlidingValue);
	clone->AffectedByGravity = AffectedByGravity;
	clone->EnableInclination = EnableInclination;
	clone->AnimateTarget = AnimateTarget;
	return clone;
}

// Layout: radius, a 0, gravity as a float flag, a 0, translation, inclination, two 0 ints, sliding
// value. readBinary skips the zero fields in the same order.
void CVeskAnimatorCollisionResponse::writeBinary(CVeskSerializer* writer)
{
	writer->writeVector(EllipsoidRadius);
	writer->writeFloat(0.f);
	writer->writeFloat(AffectedByGravity ? 1.f : 0.f);
	writer->writeFloat(0.f);
	writer->writeVector(EllipsoidTranslation);
	writer->writeInt(EnableInclination ? 1 : 0);
	writer->writeInt(0);
	writer->writeInt(0);
	writer->writeFloat(SlidingValue);
}

void CVeskAnimatorCollisionResponse::readBinary(CVeskDeserializer* reader)
{
	IrrlichtDevice* device = reader->getDevice();
	EllipsoidRadius = usableEllipsoidRadius(reader->readVector(), device);
	reader->readFloat();
	AffectedByGravity = std::fabs(reader->readFloat()) > NEAR_ZERO;
	reader->readFloat();
	EllipsoidTranslation = usableEllipsoidTranslation(reader->readVector(), device);
	// Only bit 0 counts.
	EnableInclination = (reader->readInt() & 1) != 0;
	reader->readInt();
	reader->readInt();
	SlidingValue = usableSlidingValue(reader->readFloat(), device);
}

void CVeskAnimatorCollisionResponse::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// The sliding value is not among the attributes.
	out->addVector3d("Size", EllipsoidRadius);
	out->addVector3d("RelativePosition", EllipsoidTranslation);
	out->addBool("AffectedByGravity", AffectedByGravity);
	out->addBool("EnableInclination", EnableInclination);
}

void CVeskAnimatorCollisionResponse::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Size"))
		setEllipsoidRadius(in->getAttributeAsVector3d("Size"));
	if (in->existsAttribute("RelativePosition"))
		setEllipsoidTranslation(in->getAttributeAsVector3d("RelativePosition"));
	if (in->existsAttribute("AffectedByGravity"))
		AffectedByGravity = in->getAttributeAsBool("AffectedByGravity");
	if (in->existsAttribute("EnableInclination"))
		EnableInclination = in->getAttributeAsBool("EnableInclination");
}

} // end namespace scene
} // end namespace irr
