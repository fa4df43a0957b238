/*
 * Watches how close another node, either the scene's active camera or a node chosen by id, is to
 * the animated node, and runs an action list at the moment that node crosses into or out of the
 * test area. Each frame, animateNode finds the other node, tests it against a sphere of Distance
 * around the node's absolute position or against a box of Size in the node's own space, and
 * compares the result with WasInside from the last frame. The stored fields are listed through
 * visitStoredFields, which clones copy as well. drawAnimation shows the same sphere or box that
 * the test uses.
 */
#include "behaviours/CVeskAnimatorOnCollide.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskStoredFields.h"
#include "format/veskTypeCodes.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <IVideoDriver.h>

namespace irr
{
namespace scene
{

namespace
{

// Null-terminated display names for the two-way choices, in the order of the enum values.
const c8* const TEST_AREA_NAMES[] = { "Sphere", "Box", 0 };
const c8* const NEAR_TO_NAMES[] = { "The current active camera", "A scene node", 0 };
const c8* const TRIGGERED_WHEN_NAMES[] = { "Enters Radius", "Leaves Radius", 0 };
const u32 CIRCLE_SEGMENTS = 16;

} // end anonymous namespace

CVeskAnimatorOnCollide::CVeskAnimatorOnCollide(ISceneManager* sceneManager)
	: TriggeredWhen(ETW_ENTERS), NearTo(ENT_ACTIVE_CAMERA), TestArea(ETA_SPHERE), Distance(10.f), Size(20.f, 20.f, 20.f),
	  NodeId(-1), SceneManager(sceneManager), WasInside(false)
{
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorOnCollide::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ON_COLLIDE);
}

ISceneNode* CVeskAnimatorOnCollide::findOther(ISceneNode* node) const
{
	// A behaviour built without a scene manager falls back to its node's.
	ISceneManager* sceneManager = SceneManager ? SceneManager : node->getSceneManager();
	if (!sceneManager)
		return 0;
	if (NearTo == ENT_SCENE_NODE)
		return NodeId == -1 ? 0 : sceneManager->getSceneNodeFromId(NodeId);
	return sceneManager->getActiveCamera();
}

bool CVeskAnimatorOnCollide::isInside(ISceneNode* node, ISceneNode* other) const
{
	const core::vector3df otherPosition = other->getAbsolutePosition();
	if (TestArea == ETA_SPHERE)
		return Distance > otherPosition.getDistanceFrom(node->getAbsolutePosition());
	if (TestArea != ETA_BOX)
		return false;
	core::matrix4 toLocal;
	// A transform that cannot be inverted (for example, a zero scale) counts as outside.
	if (!node->getAbsoluteTransformation().getInverse(toLocal))
		return false;
	core::vector3df local = otherPosition;
	toLocal.transformVect(local);
	// The box lies in the node's local units, so the node's scale stretches it. Size 20 gives half
	// 10, and local (10,0,0) is inside because the test uses <=.
	const core::vector3df half = Size * 0.5f;
	return fabsf(local.X) <= half.X && fabsf(local.Y) <= half.Y && fabsf(local.Z) <= half.Z;
}

void CVeskAnimatorOnCollide::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || isSceneEditorHost(SceneManager))
		return;
	ISceneNode* other = findOther(node);
	// A camera carrying its own trigger never tests itself; on skipped frames WasInside keeps its
	// old value.
	if (!other || other == node)
		return;
	const bool inside = isInside(node, other);
	// Only the change fires. With Enters, outside then inside fires once, and staying inside fires
	// no more.
	const bool fires = TriggeredWhen == ETW_ENTERS ? inside && !WasInside : TriggeredWhen == ETW_LEAVES && WasInside && !inside;
	WasInside = inside;
	if (fires)
		runTriggeredActions(Actions.get(), other, SceneManager ? SceneManager : node->getSceneManager());
}

ISceneNodeAnimator* CVeskAnimatorOnCollide::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnCollide* clone = new CVeskAnimatorOnCollide(newManager ? newManager : SceneManager);
	// The clone starts with WasInside false, so a node already inside fires Enters on the clone's
	// first frame.
	copyStoredFields(*this, *clone);
	return clone;
}

IHXAction* CVeskAnimatorOnCollide::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions.get(), actionType);
}

void CVeskAnimatorOnCollide::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list behind "Action" is edited as a list, not as a property. A copied subtree whose
	// trigger watched a node of the subtree watches that node's copy.
	fields.choiceOfTwo(SVeskField("TriggeredWhen", "Triggered when", TRIGGERED_WHEN_NAMES).shownAt(4), TriggeredWhen);
	fields.choiceOfTwo(SVeskField("NearTo", "Near to what", NEAR_TO_NAMES).shownAt(2), NearTo);
	fields.number(SVeskField("Distance", "Distance").shownAt(1).shownWhen(TestArea != ETA_BOX), Distance);
	fields.nodeId(SVeskField("NodeId", "Near to which SceneNode").shownAt(3), NodeId);
	fields.choiceOfTwo(SVeskField("TestArea", "TestArea", TEST_AREA_NAMES).shownAt(0), TestArea);
	fields.vector(SVeskField("Size", "Size").shownAt(1).shownWhen(TestArea == ETA_BOX), Size, (TestArea & ETA_BOX) != 0);
	fields.hook(SVeskField("Actions", 0), Actions);
}

void CVeskAnimatorOnCollide::drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour)
{
	if (!driver || !node)
		return;
	if (TestArea == ETA_BOX)
	{
		// The box is drawn in the node's own space, like the one isInside tests.
		driver->setTransform(video::ETS_WORLD, node->getAbsoluteTransformation());
		driver->draw3DBox(core::aabbox3df(-Size * 0.5f, Size * 0.5f), colour);
		return;
	}
	const core::vector3df centre = node->getAbsolutePosition();
	// The sphere test uses absolute positions, so its circles are drawn in world space and ignore
	// the node's scale.
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	for (u32 plane = 0; plane < 3; ++plane)
		for (u32 i = 0; i < CIRCLE_SEGMENTS; ++i)
		{
			const f32 a = 2.f * core::PI * f32(i) / f32(CIRCLE_SEGMENTS);
			const f32 b = 2.f * core::PI * f32(i + 1) / f32(CIRCLE_SEGMENTS);
			core::vector3df from(cosf(a), sinf(a), 0.f);
			core::vector3df to(cosf(b), sinf(b), 0.f);
			if (plane == 1)
			{
				from.set(cosf(a), 0.f, sinf(a));
				to.set(cosf(b), 0.f, sinf(b));
			}
			else if (plane == 2)
			{
				from.set(0.f, cosf(a), sinf(a));
				to.set(0.f, cosf(b), sinf(b));
			}
			driver->draw3DLine(centre + from * Distance, centre + to * Distance, colour);
		}
}

} // end namespace scene
} // end namespace irr
