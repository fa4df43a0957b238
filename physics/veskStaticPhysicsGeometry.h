#ifndef HX_VESK_STATIC_PHYSICS_GEOMETRY_H
#define HX_VESK_STATIC_PHYSICS_GEOMETRY_H

class CVeskWorldSelector;

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

//! The part of a scene's world geometry that physics treats as static (one reference for the
//! caller): every member whose node is in the scene and moves on its own neither as a rigid
//! body nor by collision response.
CVeskWorldSelector* createStaticPhysicsGeometry(irr::scene::ISceneManager* sceneManager, CVeskWorldSelector* world);

#endif
