#ifndef HX_DEMO_CHARACTER_H
#define HX_DEMO_CHARACTER_H

#include <irrlicht.h>

class CVeskDocument;

//! The joint of the character's right hand, which carries things.
extern const char* const DEMO_CHARACTER_HAND;

//! The demo's walking character, about 1.9 units tall, standing on y = 0 and facing +Z: boxes
//! for torso, head, arms, legs and a hand on a skeleton of hips, torso, head, two arms, two
//! legs and the right hand, with the named animations "stand", "walk", "run" and "jump".
//! One reference for the caller; its named animations are registered with the mesh.
irr::scene::ISkinnedMesh* createDemoCharacterMesh(irr::scene::ISceneManager* sceneManager, irr::video::ITexture* texture);
//! The same figure in a red shirt that also has the named animations "attack" (the right arm
//! thrusts forwards) and "die" (it falls on its back and stays lying). One reference; its named
//! animations are registered with the mesh.
irr::scene::ISkinnedMesh* createDemoFighterMesh(irr::scene::ISceneManager* sceneManager, irr::video::ITexture* texture);

//! Embeds the character under name, written as the document stores skinned meshes.
void embedDemoCharacter(CVeskDocument* document, const char* name, irr::video::ITexture* texture);

#endif
