#ifndef HX_VESK_GAME_AI_RULES_H
#define HX_VESK_GAME_AI_RULES_H

#include <irrArray.h>
#include <irrTypes.h>
#include <line3d.h>

namespace irr
{
namespace scene
{
class CVeskAnimatorGameAI;
class ISceneManager;
class ISceneNode;
class ITriangleSelector;
}
}

//! What game characters and shots share: finding actors, their sizes, turning and animations.

//! True for a scene's root: the scene manager itself, which has no box and is no actor.
bool isSceneRoot(const irr::scene::ISceneNode* node);

//! The node's game-AI behaviour, or null (also for a root that carries one).
irr::scene::CVeskAnimatorGameAI* findGameAI(irr::scene::ISceneNode* node);

//! Every node below root (root included) that carries a game AI, a node before its children.
void collectActors(irr::scene::ISceneNode* root, irr::core::array<irr::scene::ISceneNode*>& actors);

//! The first point of world along line, leaving out the geometry of ignored (may be null):
//! characters and guns that are world geometry themselves stand inside it. hitNode is the
//! node whose geometry was met. False when line meets nothing.
bool findWorldHit(irr::scene::ISceneManager* sceneManager, irr::scene::ITriangleSelector* world,
	const irr::core::line3df& line, irr::scene::ISceneNode* ignored, irr::core::vector3df& hit,
	irr::scene::ISceneNode*& hitNode);

//! The width of the ground the node stands on (the diagonal of its box seen from above); 10
//! without a node. A walker this close to its goal has arrived.
irr::f32 getFootprint(irr::scene::ISceneNode* node);

//! The rotation (degrees, 0 to 360) that faces direction, turned further by additionalDegrees.
irr::core::vector3df getLookRotation(const irr::core::vector3df& direction, const irr::core::vector3df& additionalDegrees);

//! Turns node from its rotation the fraction (0 to 1) of the shortest way to wanted (degrees).
void turnPartly(irr::scene::ISceneNode* node, const irr::core::vector3df& wanted, irr::f32 fraction);

//! Plays the skinned mesh's named range name on an animated mesh node (looping or once) and
//! answers how long one pass takes in ms; a name the mesh lacks shows frame 0 and answers 0.
//! Other nodes are left alone.
irr::s32 playNamedAnimation(irr::scene::ISceneNode* node, const irr::c8* name, bool loop);

#endif
