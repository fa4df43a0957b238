#ifndef HX_DEMO_SCENES_H
#define HX_DEMO_SCENES_H

#include <irrlicht.h>

class CVesk3DScene;
class CVeskDocument;

//! The textures both scenes share: the sky's six faces, the lamp glow and marble.
struct SDemoSharedTextures
{
	irr::video::ITexture* Sky[6];
	irr::video::ITexture* Glow;
	irr::video::ITexture* Marble;
};

//! The start scene: the demo's movie over black, which leads on to the courtyard when it ends
//! (or cannot play, or Space or a click ends it early); the scene is named "Intro".
void addIntroScene(CVeskDocument* document);
//! The scene after the intro: a paved courtyard with brick pillars and crates, lit by the sun and a lamp.
void addCourtyardScene(CVeskDocument* document, const SDemoSharedTextures& shared);
//! The courtyard's triggers and the nodes that only serve them; brick is the pillars'
//! texture, crate the crates' mesh.
void addCourtyardInteractions(CVeskDocument* document, CVesk3DScene* scene, const SDemoSharedTextures& shared,
	irr::video::ITexture* brick, irr::scene::SMesh* crate);
//! The document's global script and the panel it keeps up to date in the courtyard.
void addCourtyardScript(CVeskDocument* document, CVesk3DScene* scene);
//! The courtyard's sounds: a humming chord that follows the lamp at lamp, and wind heard
//! everywhere.
void addCourtyardSounds(CVeskDocument* document, CVesk3DScene* scene, const irr::core::vector3df& lamp);
//! Switches the document's physics on and drops three crates of the given mesh (a box of edge
//! 4 standing on its origin) onto the courtyard's paving; their first impacts change a panel.
void addTumblingCrates(CVeskDocument* document, CVesk3DScene* scene, irr::scene::SMesh* crate);
//! A small crate (the crate mesh at half size) that a behaviour class written in script, embedded
//! in the document, makes float and turn.
void addBobbingCrate(CVeskDocument* document, CVesk3DScene* scene, irr::scene::SMesh* crate);
//! Things that move on their own in the courtyard: a small crate of the crate mesh flying round
//! a path high above (nodes 320, 321), a spark circling the lamp at lamp with the glow texture
//! (322) and a box on a pillar whose faces flip through four patterns (323).
void addCourtyardMovers(CVeskDocument* document, CVesk3DScene* scene, irr::scene::SMesh* crate,
	const irr::core::vector3df& lamp, irr::video::ITexture* glow);
//! A fire of particles in the front left of the start view (node 281).
void addCourtyardFire(CVesk3DScene* scene, irr::video::ITexture* glow);
//! A lawn of terrain with swaying grass on the left (node 282) and a pool of water that mirrors
//! the courtyard on the right of the start view (node 283).
void addCourtyardGarden(CVeskDocument* document, CVesk3DScene* scene);
//! A marble ring of pillars on a checkered floor around a lamp.
void addGalleryScene(CVeskDocument* document, const SDemoSharedTextures& shared);
//! A walled yard with stairs where the visitor walks a character that carries a crate, followed
//! by the camera; the scene is named "Yard".
void addCharacterScene(CVeskDocument* document, const SDemoSharedTextures& shared);
//! A walled arena with cover, walked with a first-person camera, that keeps a score; the
//! scene is named "Arena" and G leads back to the gallery.
void addArenaScene(CVeskDocument* document, const SDemoSharedTextures& shared);

#endif
