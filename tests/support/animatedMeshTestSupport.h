#ifndef HX_ANIMATED_MESH_TEST_SUPPORT_H
#define HX_ANIMATED_MESH_TEST_SUPPORT_H

// Skinned meshes whose poses the tests know.
#include <irrlicht.h>

#include <vector>

namespace hxtest
{

//! Names of the joints of the test character.
enum { TEST_HIPS = 0, TEST_HAND = 1 };

//! A unit box skinned to "hips" (joint 0), with "hand" (joint 1) 2 above it; frames 0 to 30
//! (the engine counts the frame of the last keys, 31, out).
//! Frames 0..10 ("walk", 0.01 frames/ms): the hips slide from (0,0,0) to (10,0,0), unturned.
//! Frames 20..30 ("run", 0.02 frames/ms): the hips stand at (0,10,0), turned 90 degrees about Y.
//! "jump" is frames 12..18 without a speed of its own. Default speed 0.005 frames/ms; the
//! collision box (-1,0,-1)-(1,2,1). One reference for the caller; its extras are registered.
irr::scene::ISkinnedMesh* createTestCharacterMesh(irr::scene::ISceneManager* sceneManager);

//! A unit box skinned to one joint without keys: a skinned mesh without animation, with the
//! collision box (-1,0,-1)-(1,2,1). One reference for the caller; its extras are registered.
irr::scene::ISkinnedMesh* createStaticTestSkinnedMesh(irr::scene::ISceneManager* sceneManager);

//! A document with the test character embedded as "#character.b3d" and a 3D scene where an
//! animated mesh node (id 40) walks it, carrying a dummy child (id 41) on its hand and
//! another animated mesh node (id 42) below it that plays the run once.
std::vector<irr::u8> characterDocumentBytes(irr::IrrlichtDevice* device);

//! The mesh as the document's embedded skinned mesh record stores it.
std::vector<irr::u8> skinnedMeshRecordBytes(irr::scene::ISkinnedMesh* mesh);

} // end namespace hxtest

#endif
