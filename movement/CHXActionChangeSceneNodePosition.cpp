/*
 * An action that moves a target node to a position worked out in one of six modes. It can jump
 * there or fly there over a time. execute resolves the target, asks computePosition for the
 * destination, and then either sets the position or adds a one-way flight. The same fields are
 * kept in two stored forms: named attributes and a binary record. Each form writes some fields
 * only in certain modes or when the animated bit is set, and its reader must follow the same
 * conditions.
 */
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "movement/CVeskAnimatorFlyStraight.h"

#include "actions/veskActionServices.h"
#include "actions/veskCameraNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ISceneManager.h>

using namespace irr;

namespace
{

// The names' order follows the E_MODE values, and the null entry ends the list for the enum
// attribute calls.
const c8* const MODE_NAMES[] = { "Set fixed 3D Position", "Move by a vector", "Set relative to a scene node",
	"Move by vector into facing direction", "Set to random position in area", "Set relative to last bullet impact", 0 };

//! lo + (hi - lo) * (r mod 1000) / 1000 with lo and hi the smaller and larger of a and b.
f32 randomBetween(f32 a, f32 b)
{
	const f32 lo = core::min_(a, b);
	const f32 hi = core::max_(a, b);
	// The result steps in thousandths of the span. With a=5, b=1 and a draw of 2500 it gives
	// 1+4*0.5=3. It never quite reaches hi.
	return lo + (hi - lo) * (f32(drawActionRandom() % 1000) / 1000.f);
}

} // end anonymous namespace

s32 CHXActionChangeSceneNodePosition::getType() const
{
	return EHAT_CHANGE_SCENE_NODE_POSITION;
}

IHXAction* CHXActionChangeSceneNodePosition::clone() const
{
	// Field by field: a copy construction would copy the reference count.
	CHXActionChangeSceneNodePosition* copy = new CHXActionChangeSceneNodePosition();
	copy->Mode = Mode;
	copy->Target = Target;
	copy->Vector = Vector;
	copy->MaxPosition = MaxPosition;
	copy->Relative = Relative;
	copy->Animated = Animated;
	copy->TimeMs = TimeMs;
	return copy;
}

void CHXActionChangeSceneNodePosition::replaceSceneNodeId(s32 oldId, s32 newId)
{
	Target.replaceSceneNodeId(oldId, newId);
	Relative.replaceSceneNodeId(oldId, newId);
}

// Modes that lack their input, and unknown modes, answer the node's current position, so the node
// stays where it is.
core::vector3df CHXActionChangeSceneNodePosition::computePosition(scene::ISceneNode* node, scene::ISceneNode* currentNode,
	scene::ISceneManager* sceneManager) const
{
	const core::vector3df position = node->getPosition();
	switch (Mode)
	{
	case EM_SET_FIXED:
		return Vector;
	case EM_MOVE_BY_VECTOR:
		return position + Vector;
	case EM_RELATIVE_TO_NODE:
	{
		scene::ISceneNode* reference = Relative.resolve(currentNode, sceneManager);
		return reference ? reference->getPosition() + Vector : position;
	}
	case EM_MOVE_FORWARD:
	{
		core::vector3df direction;
		if (scene::ICameraSceneNode* camera = asCameraNode(node))
			direction = camera->getTarget() - position;
		else
		{
			// A node that is not a camera faces along the first three entries of its relative
			// transformation, which are its local X axis after rotation.
			const core::matrix4 transformation = node->getRelativeTransformation();
			direction.set(transformation[0], transformation[1], transformation[2]);
		}
		// A zero direction is left unnormalized, so the node stays put instead of getting a
		// non-finite position.
		if (!core::equals(direction.getLengthSQ(), 0.f, 0.000001f))
			direction.normalize();
		// Only Vector's length counts here. Vector (0,0,5) moves the node 5 units along the facing
		// direction.
		return position + direction * Vector.getLength();
	}
	case EM_RANDOM_IN_AREA:
	{
		// Each axis is drawn on its own, and a corner may be larger on any axis.
		const f32 x = randomBetween(Vector.X, MaxPosition.X);
		const f32 y = randomBetween(Vector.Y, MaxPosition.Y);
		const f32 z = randomBetween(Vector.Z, MaxPosition.Z);
		return core::vector3df(x, y, z);
	}
	case EM_RELATIVE_TO_BULLET_IMPACT:
	{
		io::IAttributes* parameters = sceneManager->getParameters();
		// Until some impact has been recorded in the scene parameters, the node stays where it is.
		if (!parameters->existsAttribute("BulletPositionImpact"))
			return position;
		return parameters->getAttributeAsVector3d("BulletPositionImpact") + Vector;
	}
	default:
		return position;
	}
}

void CHXActionChangeSceneNodePosition::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	if (!node)
		return;
	const core::vector3df position = computePosition(node, currentNode, sceneManager);
	// A time below 1 ms falls back to setting the position at once.
	if ((Animated & 1) && TimeMs >= 1)
		scene::CVeskAnimatorFlyStraight::addOneWayFlight(node, node->getPosition(), position, u32(TimeMs), false);
	else
		node->setPosition(position);
}

void CHXActionChangeSceneNodePosition::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	// A mode outside the list is written as an empty name.
	out->addEnum("Set position type", Mode >= 0 && Mode <= EM_RELATIVE_TO_BULLET_IMPACT ? MODE_NAMES[Mode] : "", MODE_NAMES);
	Target.serializeAttribute(out, "Change which SceneNode", sceneManager);
	// Vector is stored under a name that fits the mode. MaxPosition and Relative are written only
	// for the modes that use them.
	if (Mode == EM_SET_FIXED || Mode == EM_RELATIVE_TO_NODE)
		out->addVector3d("Position", Vector);
	else if (Mode == EM_MOVE_BY_VECTOR || Mode == EM_MOVE_FORWARD || Mode == EM_RELATIVE_TO_BULLET_IMPACT)
		out->addVector3d("Vector", Vector);
	else if (Mode == EM_RANDOM_IN_AREA)
	{
		out->addVector3d("MinPosition", Vector);
		out->addVector3d("MaxPosition", MaxPosition);
	}
	if (Mode == EM_RELATIVE_TO_NODE)
		Relative.serializeAttribute(out, "Relative to which SceneNode", sceneManager);
	out->addBool("Move Animated", (Animated & 1) != 0);
	out->addInt("Time to move (ms)", TimeMs);
}

void CHXActionChangeSceneNodePosition::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("Set position type"))
		Mode = in->getAttributeAsEnumeration("Set position type", MODE_NAMES);
	Target.deserializeAttribute(in, "Change which SceneNode", sceneManager);
	const c8* const vectorNames[] = { "Position", "Vector", "MinPosition" };
	// Any of the three names fills Vector. If several exist, the last one found wins.
	for (const c8* name : vectorNames)
		if (in->existsAttribute(name))
			Vector = in->getAttributeAsVector3d(name);
	if (in->existsAttribute("MaxPosition"))
		MaxPosition = in->getAttributeAsVector3d("MaxPosition");
	Relative.deserializeAttribute(in, "Relative to which SceneNode", sceneManager);
	if (in->existsAttribute("Move Animated"))
		Animated = in->getAttributeAsBool("Move Animated") ? 1 : 0;
	if (in->existsAttribute("Time to move (ms)"))
		TimeMs = in->getAttributeAsInt("Time to move (ms)");
}

// The order must match readBinary exactly, including Relative writing its flag before its id, the
// reverse of Target. MaxPosition and TimeMs appear only in random-area mode or with bit 0 set.
void CHXActionChangeSceneNodePosition::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(Mode);
	writer->writeInt(Target.NodeId);
	writer->writeBool(Target.UseCurrentNode);
	writer->writeVector(Vector);
	if (Mode == EM_RANDOM_IN_AREA)
		writer->writeVector(MaxPosition);
	writer->writeBool(Relative.UseCurrentNode);
	writer->writeInt(Relative.NodeId);
	writer->writeInt(Animated);
	if (Animated & 1)
		writer->writeInt(TimeMs);
}

void CHXActionChangeSceneNodePosition::readBinary(CVeskDeserializer* reader)
{
	// Mode is read first because it decides whether MaxPosition follows. A field not in the record
	// keeps its earlier value.
	Mode = reader->readInt();
	Target.NodeId = reader->readInt();
	Target.UseCurrentNode = reader->readBool();
	Vector = reader->readVector();
	if (Mode == EM_RANDOM_IN_AREA)
		MaxPosition = reader->readVector();
	Relative.UseCurrentNode = reader->readBool();
	Relative.NodeId = reader->readInt();
	Animated = reader->readInt();
	if (Animated & 1)
		TimeMs = reader->readInt();
}
