#ifndef HX_ARENA_PARTS_H
#define HX_ARENA_PARTS_H

#include <irrlicht.h>

class CVeskDocument;

//! What the arena's parts share: the visitor's camera, the panels that show the score and the
//! visitor's health, and the texts they show.
const irr::s32 ARENA_VISITOR_ID = 355;
//! The camera's node name, by which variables reach the visitor's health.
extern const char* const ARENA_VISITOR_NAME;
//! What the visitor is to the enemies, which attack actors of this tag.
const char* const ARENA_VISITOR_TAG = "visitor";
const irr::s32 ARENA_SCORE_PANEL_ID = 360;
const irr::s32 ARENA_HEALTH_PANEL_ID = 361;
extern const char* const ARENA_SCORE_TEXT;
extern const char* const ARENA_HEALTH_TEXT;
//! The enemies take this id and the next.
const irr::s32 ARENA_FIRST_ENEMY_ID = 370;
//! What an enemy's death adds to the score.
const char* const ARENA_POINTS_PER_ENEMY = "10";

//! Two enemies, skinned fighters that patrol around their homes and chase and strike the visitor.
void addArenaEnemies(CVeskDocument* document, irr::scene::ISceneManager* sceneManager);
//! Gives the visitor's camera a game character of the player's own, with health the enemies'
//! strikes take and the health panel shows.
void makeVisitorAnActor(irr::scene::ISceneNode* camera);
//! The glowing bullet named name (its texture "#arena-" name ".png") that shots copy: hidden out
//! of sight, while its copies are shown.
void addBulletModel(CVeskDocument* document, irr::scene::ISceneManager* sceneManager, irr::s32 id, const char* name,
	irr::video::SColor colour, irr::f32 size);
//! Gives the visitor's camera its weapon: F and the left mouse button shoot glowing bullets
//! along the view.
void addVisitorWeapon(CVeskDocument* document, irr::scene::ISceneNode* camera);

#endif
