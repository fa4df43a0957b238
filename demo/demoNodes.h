#ifndef HX_DEMO_NODES_H
#define HX_DEMO_NODES_H

#include <irrlicht.h>

class CVesk3DScene;

//! The fonts of the demo's menus, its title and its greeting in other scripts.
const char* const DEMO_MENU_FONT = "12;Default;Arial;Bold;Normal;False";
const char* const DEMO_TITLE_FONT = "36;Default;Times New Roman;Normal;Italic;False";
const char* const DEMO_GREETING_FONT = "12;Default;DejaVu Sans;Normal;Normal;False";

//! The demo's node makers: each adds one node of the program's classes below the scene's
//! root. Colours follow the lighting model: lights at a quarter of their visible value.
CVesk3DScene* createDemoScene(irr::IrrlichtDevice* device, const char* name, irr::video::SColor background,
	const irr::video::SColorf& ambientLight);
void addMeshNode(irr::scene::ISceneManager* sceneManager, irr::s32 id, const char* name, irr::scene::SMesh* mesh,
	const irr::core::vector3df& position, irr::f32 yRotation = 0.f);
//! A panel of text laid over the scene, in window pixels, in the font a stored description names
//! ("SIZE;CHARSET;FACE;WEIGHT;STYLE;UNDERLINE"), else in the overlay's default font.
void addTextPanel(irr::scene::ISceneManager* sceneManager, irr::IrrlichtDevice* device, irr::s32 id, const char* name,
	const irr::core::recti& area, const char* text, const char* font = 0);

//! A menu button: a text panel in bold that lights up under the pointer; a click trigger gives it
//! its actions.
void addMenuButton(irr::scene::ISceneManager* sceneManager, irr::IrrlichtDevice* device, irr::s32 id,
	const irr::core::recti& area, const char* text);
//! Four brick walls of the given height around a square, halfSize from its middle on every
//! side: north, south, east and west, with ids firstId to firstId + 3.
void addSquareWalls(irr::scene::ISceneManager* sceneManager, irr::s32 firstId, irr::f32 halfSize, irr::f32 height,
	irr::video::ITexture* brick);
irr::scene::ICameraSceneNode* addActiveCamera(CVesk3DScene* scene, irr::s32 id, const irr::core::vector3df& position,
	const irr::core::vector3df& target);
void addPointLight(irr::scene::ISceneManager* sceneManager, irr::s32 id, const irr::core::vector3df& position,
	const irr::video::SColorf& colour, irr::f32 radius);
void addDirectionalLight(irr::scene::ISceneManager* sceneManager, irr::s32 id, const irr::core::vector3df& direction,
	const irr::video::SColorf& colour);
void addSkyBox(irr::scene::ISceneManager* sceneManager, irr::s32 id, irr::video::ITexture* const faces[6]);
//! An additive glow that always faces the camera.
void addGlow(irr::scene::ISceneManager* sceneManager, irr::s32 id, const irr::core::vector3df& position, irr::f32 size,
	irr::video::ITexture* texture);

#endif
