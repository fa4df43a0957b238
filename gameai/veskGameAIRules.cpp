/*
 * Shared helpers for game characters and shots: finding actors below a node, casting a ray into
 * the world, measuring a node's ground size, building and blending rotations, and playing named
 * mesh animations. findGameAI and collectActors locate nodes carrying the game-AI behaviour.
 * findWorldHit asks the scene's collision manager for a hit while a world selector leaves one node
 * out. playNamedAnimation looks up a frame range stored with a skinned mesh and answers how long
 * one pass of it lasts.
 */
#include "gameai/veskGameAIRules.h"
#include "format/veskTypeCodes.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskBehaviours.h"

#include <IAnimatedMeshSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <matrix4.h>
#include <quaternion.h>

#include <cmath>

using namespace irr;

bool isSceneRoot(const scene::ISceneNode* node)
{
	return node && node->getType() == scene::ESNT_SCENE_MANAGER;
}

scene::CVeskAnimatorGameAI* findGameAI(scene::ISceneNode* node)
{
	// A root is excluded before any lookup, even when it carries the behaviour.
	if (!node || isSceneRoot(node))
		return 0;
	return dynamic_cast<scene::CVeskAnimatorGameAI*>(findAnimatorOfType(node, EVBT_GAME_AI));
}

void collectActors(scene::ISceneNode* root, core::array<scene::ISceneNode*>& actors)
{
	if (!root)
		return;
	// The node is added before its children, and every child is searched whether or not its parent
	// is an actor.
	if (findGameAI(root))
		actors.push_back(root);
	const core::list<scene::ISceneNode*>& children = root->getChildren();
	for (core::list<scene::ISceneNode*>::ConstIterator it = children.begin(); it != children.end(); ++it)
		collectActors(*it, actors);
}

bool findWorldHit(scene::ISceneManager* sceneManager, scene::ITriangleSelector* world, const core::line3df& line,
	scene::ISceneNode* ignored, core::vector3df& hit, scene::ISceneNode*& hitNode)
{
	// Only a CVeskWorldSelector can leave a node out; any other selector is tested with all its
	// geometry.
	CVeskWorldSelector* members = dynamic_cast<CVeskWorldSelector*>(world);
	const scene::ISceneNode* ignoredBefore = members ? members->getNodeToIgnore() : 0;
	if (members)
		members->setNodeToIgnore(ignored);
	core::triangle3df triangle;
	hitNode = 0;
	const bool found = sceneManager->getSceneCollisionManager()->getCollisionPoint(line, world, hit, triangle, hitNode);
	// The earlier ignored node is put back, so a caller that set one keeps it after this query.
	if (members)
		members->setNodeToIgnore(ignoredBefore);
	return found;
}

f32 getFootprint(scene::ISceneNode* node)
{
	if (!node)
		return 10.f;
	const core::aabbox3df box = node->getTransformedBoundingBox();
	const f32 depth = box.MaxEdge.Z - box.MinEdge.Z;
	const f32 width = box.MaxEdge.X - box.MinEdge.X;
	// The box's diagonal seen from above: a box 3 wide and 4 deep gives 5.
	return core::squareroot(depth * depth + width * width);
}

core::vector3df getLookRotation(const core::vector3df& direction, const core::vector3df& additionalDegrees)
{
	core::matrix4 facing;
	facing.setRotationDegrees(direction.getHorizontalAngle());
	core::matrix4 additional;
	additional.setRotationDegrees(additionalDegrees);
	core::vector3df rotation = (facing * additional).getRotationDegrees();
	f32* angles[] = { &rotation.X, &rotation.Y, &rotation.Z };
	// getRotationDegrees may answer negative angles; each one is moved into 0 to 360, so -90
	// becomes 270.
	for (f32* angle : angles)
		if (*angle < 0.f)
			*angle += 360.f;
	return rotation;
}

void turnPartly(scene::ISceneNode* node, const core::vector3df& wanted, f32 fraction)
{
	const core::quaternion from(node->getRotation() * core::DEGTORAD);
	const core::quaternion to(wanted * core::DEGTORAD);
	core::quaternion between;
	// The fraction is clamped, so 0 keeps the current rotation, 1 reaches wanted, and 0.5 lands
	// halfway along the shortest arc.
	between.slerp(from, to, core::clamp(fraction, 0.f, 1.f));
	core::vector3df euler;
	between.toEuler(euler);
	node->setRotation(euler * core::RADTODEG);
}

s32 playNamedAnimation(scene::ISceneNode* node, const c8* name, bool loop)
{
	const u32 type = node ? u32(node->getType()) : 0;
	// Both the engine's animated mesh type and this program's own type are accepted; the cast
	// below confirms the interface.
	if (type != u32(scene::ESNT_ANIMATED_MESH) && type != VESK_NODE_ANIMATED_MESH)
		return 0;
	scene::IAnimatedMeshSceneNode* animated = dynamic_cast<scene::IAnimatedMeshSceneNode*>(node);
	scene::IAnimatedMesh* mesh = animated ? animated->getMesh() : 0;
	if (!mesh || mesh->getMeshType() != scene::EAMT_SKINNED)
		return 0;
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(mesh);
	const SVeskAnimationRange* range = data ? data->findRange(name) : 0;
	if (!range)
	{
		// With no such range the node shows only frame 0 and does not loop.
		animated->setFrameLoop(0, 0);
		animated->setLoopMode(false);
		return 0;
	}
	animated->setFrameLoop(range->FirstFrame, range->LastFrame);
	// Ranges store frames per millisecond; the node takes frames per second.
	if (range->Speed != 0.f)
		animated->setAnimationSpeed(range->Speed * 1000.f);
	animated->setLoopMode(loop);
	const f32 framesPerSecond = std::fabs(animated->getAnimationSpeed());
	if (framesPerSecond <= 0.f || !std::isfinite(framesPerSecond))
		return 0;
	// The node's frames: the range clamped to the mesh.
	const f64 durationMs = f64(animated->getEndFrame() - animated->getStartFrame()) * 1000.0 / framesPerSecond;
	// Example: frames 10 to 40 at a stored speed of 0.03 give 30 frames per second, so 30 frames
	// take 1000 ms. Results of 1e9 ms or more answer 0, which keeps the rounded value inside s32.
	return durationMs > 0.0 && durationMs < 1e9 ? s32(durationMs + 0.5) : 0;
}
