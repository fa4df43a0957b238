#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "actions/CHXActionHandler.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "physics/CVeskScenePhysics.h"
#include "physics/IBody.h"
#include "physics/IPhysicsSimulation.h"

#include <IAttributes.h>
#include <ISceneNode.h>

#include <cmath>
#include <initializer_list>

namespace irr
{
namespace scene
{

namespace
{

const c8* const BODY_TYPE_NAMES[] = { "Sphere", "Box", "Cylinder", "Capsule", 0 };
const s32 BODY_TYPE_NAME_COUNT = 4;
const f32 MIN_ATTRIBUTE_DENSITY = 1e-5f;
const f32 MAX_ATTRIBUTE_DENSITY = 1e6f;
const f32 ANY_FORCE = 1e-6f;

} // end anonymous namespace

CVeskAnimatorRigidPhysicsBody::CVeskAnimatorRigidPhysicsBody(ISceneManager* sceneManager)
	: BodyType(physics::EPST_BOX), Density(1.f), AdditionalRotation(0, 0, 0), AdditionalPosition(0, 0, 0),
	  Size(10, 10, 10), DoActionOnImpact(false), TriggerEveryMs(100), MinimalForceToTrigger(3.2f),
	  SceneManager(sceneManager), Actions(0), CreationAttempted(false), Simulation(0), Body(0), HasTriggered(false),
	  LastTriggerTime(0)
{
}

CVeskAnimatorRigidPhysicsBody::~CVeskAnimatorRigidPhysicsBody()
{
	removeBody();
	dropActionList(Actions);
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorRigidPhysicsBody::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_RIGID_PHYSICS_BODY);
}

void CVeskAnimatorRigidPhysicsBody::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropActionList(Actions);
	Actions = actions;
}

void CVeskAnimatorRigidPhysicsBody::setPhysicsVelocity(const core::vector3df& velocity)
{
	if (Body)
		Body->setLinearVelocity(velocity);
}

void CVeskAnimatorRigidPhysicsBody::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	if (!CreationAttempted)
		createBody(node);
	if (!Body)
		return;
	followBody(node);
	checkImpact(node, timeMs);
}

void CVeskAnimatorRigidPhysicsBody::createBody(ISceneNode* node)
{
	CreationAttempted = true;
	// The world of the node's own scene, which is the current one while its nodes are animated.
	physics::IPhysicsSimulation* simulation = getScenePhysicsSimulation(SceneManager ? SceneManager : node->getSceneManager());
	if (!simulation)
		return;
	// The body sits at the additional place in the node's frame, so that the node, which
	// follows the body through the inverse, stays where it is until the body moves.
	core::matrix4 additional;
	additional.setRotationDegrees(AdditionalRotation);
	additional.setTranslation(AdditionalPosition);
	additional.getInverse(InverseAdditionalTransform);
	// Animators run before the node's own update in a frame: its parents are placed already.
	// The world knows no parents: the body starts where the node is drawn, turned and scaled
	// as its parents turn and scale it.
	node->updateAbsolutePosition();
	const core::matrix4& absolute = node->getAbsoluteTransformation();
	core::matrix4 placed;
	placed.setRotationDegrees(absolute.getRotationDegrees());
	placed.setTranslation(absolute.getTranslation());
	const core::matrix4 bodyStart = placed * additional;
	Body = simulation->createBody(BodyType, bodyStart.getTranslation(), bodyStart.getRotationDegrees(),
		absolute.getScale() * Size, true, Density);
	if (!Body)
		return;
	Body->grab();
	Simulation = simulation;
	Simulation->grab();
}

void CVeskAnimatorRigidPhysicsBody::removeBody()
{
	if (Body)
	{
		Simulation->removeBody(Body);
		Body->drop();
		Body = 0;
	}
	if (Simulation)
	{
		Simulation->drop();
		Simulation = 0;
	}
}

void CVeskAnimatorRigidPhysicsBody::followBody(ISceneNode* node)
{
	// The body's place is the node's in the world; the node keeps its place relative to its
	// parent, which may have moved, turned or been scaled since the body was made.
	core::matrix4 placed = Body->getTransformation() * InverseAdditionalTransform;
	if (ISceneNode* parent = node->getParent())
	{
		core::matrix4 fromWorld;
		if (!parent->getAbsoluteTransformation().getInverse(fromWorld))
			return;
		placed = fromWorld * placed;
	}
	core::vector3df rotation = placed.getRotationDegrees();
	for (f32* angle : { &rotation.X, &rotation.Y, &rotation.Z })
		if (*angle < 0.f)
			*angle += 360.f;
	node->setPosition(placed.getTranslation());
	node->setRotation(rotation);
}

void CVeskAnimatorRigidPhysicsBody::checkImpact(ISceneNode* node, u32 timeMs)
{
	if (!DoActionOnImpact || !Actions || Body->getLastImpactTime() == 0)
		return;
	Body->setLastImpactTime(0);
	const bool intervalOver = !HasTriggered || TriggerEveryMs == 0 || LastTriggerTime + u32(TriggerEveryMs) < timeMs;
	if (!intervalOver)
		return;
	const bool hardEnough = std::fabs(MinimalForceToTrigger) <= ANY_FORCE || MinimalForceToTrigger < Body->getImpactForce();
	if (!hardEnough)
		return;
	HasTriggered = true;
	LastTriggerTime = timeMs;
	// The actions may delete the node and with it this behaviour: nothing of it is used after.
	runTriggeredActions(Actions, node, SceneManager ? SceneManager : node->getSceneManager());
}

void CVeskAnimatorRigidPhysicsBody::releaseEditorData()
{
	removeBody();
}

ISceneNodeAnimator* CVeskAnimatorRigidPhysicsBody::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The copy makes its own body on its first animation.
	CVeskAnimatorRigidPhysicsBody* clone = new CVeskAnimatorRigidPhysicsBody(newManager ? newManager : SceneManager);
	clone->BodyType = BodyType;
	clone->Density = Density;
	clone->AdditionalRotation = AdditionalRotation;
	clone->AdditionalPosition = AdditionalPosition;
	clone->Size = Size;
	clone->DoActionOnImpact = DoActionOnImpact;
	clone->TriggerEveryMs = TriggerEveryMs;
	clone->MinimalForceToTrigger = MinimalForceToTrigger;
	clone->Actions = cloneActionList(Actions);
	return clone;
}

IHXAction* CVeskAnimatorRigidPhysicsBody::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions, actionType);
}

void CVeskAnimatorRigidPhysicsBody::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(Actions, oldId, newId);
}

void CVeskAnimatorRigidPhysicsBody::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(BodyType);
	writer->writeFloat(Density);
	writer->writeVector(AdditionalPosition);
	writer->writeVector(AdditionalRotation);
	writer->writeVector(Size);
	writer->writeInt(0);
	writer->writeBool(DoActionOnImpact);
	CHXActionHandler::writeOptional(writer, Actions);
	writer->writeInt(TriggerEveryMs);
	writer->writeFloat(MinimalForceToTrigger);
}

void CVeskAnimatorRigidPhysicsBody::readBinary(CVeskDeserializer* reader)
{
	BodyType = reader->readInt();
	Density = reader->readFloat();
	AdditionalPosition = reader->readVector();
	AdditionalRotation = reader->readVector();
	Size = reader->readVector();
	reader->readInt();
	DoActionOnImpact = reader->readBool();
	readActionListInto(reader, Actions);
	TriggerEveryMs = reader->readInt();
	MinimalForceToTrigger = reader->readFloat();
}

void CVeskAnimatorRigidPhysicsBody::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addEnum("BodyType", BodyType >= 0 && BodyType < BODY_TYPE_NAME_COUNT ? BODY_TYPE_NAMES[BodyType] : "",
		BODY_TYPE_NAMES);
	out->addFloat("Density", Density);
	if (BodyType >= physics::EPST_CYLINDER && BodyType <= physics::EPST_ELLIPSOID)
	{
		out->addFloat("Radius", Size.X);
		out->addFloat("Height", Size.Y);
	}
	else if (BodyType == physics::EPST_SPHERE)
		out->addFloat("Radius", Size.X);
	else
		out->addVector3d("Size", Size);
	out->addVector3d("AdditionalPosition", AdditionalPosition);
	out->addVector3d("AdditionalRotation", AdditionalRotation);
	out->addBool("DoActionOnImpact", DoActionOnImpact);
	// The list behind "Action" is edited as a list, not as an attribute.
	if (DoActionOnImpact)
	{
		out->addInt("TriggerMaximalEveryMs", TriggerEveryMs);
		out->addFloat("MinimalForceToTrigger", MinimalForceToTrigger);
	}
}

void CVeskAnimatorRigidPhysicsBody::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("BodyType"))
	{
		const s32 type = in->getAttributeAsEnumeration("BodyType", BODY_TYPE_NAMES);
		if (type >= 0 && type < BODY_TYPE_NAME_COUNT)
			BodyType = type;
	}
	if (in->existsAttribute("Density"))
		Density = core::clamp(in->getAttributeAsFloat("Density"), MIN_ATTRIBUTE_DENSITY, MAX_ATTRIBUTE_DENSITY);
	if (in->existsAttribute("Size"))
		Size = in->getAttributeAsVector3d("Size");
	else if (in->existsAttribute("Radius"))
	{
		const f32 radius = in->getAttributeAsFloat("Radius");
		Size.set(radius, radius, radius);
	}
	if (in->existsAttribute("Height"))
		Size.Y = in->getAttributeAsFloat("Height");
	if (in->existsAttribute("AdditionalPosition"))
		AdditionalPosition = in->getAttributeAsVector3d("AdditionalPosition");
	if (in->existsAttribute("AdditionalRotation"))
		AdditionalRotation = in->getAttributeAsVector3d("AdditionalRotation");
	if (in->existsAttribute("DoActionOnImpact"))
		DoActionOnImpact = in->getAttributeAsBool("DoActionOnImpact");
	if (!DoActionOnImpact)
		return;
	if (in->existsAttribute("TriggerMaximalEveryMs"))
		TriggerEveryMs = core::max_(in->getAttributeAsInt("TriggerMaximalEveryMs"), 0);
	if (in->existsAttribute("MinimalForceToTrigger"))
		MinimalForceToTrigger = core::max_(in->getAttributeAsFloat("MinimalForceToTrigger"), 0.f);
}

} // end namespace scene
} // end namespace irr
