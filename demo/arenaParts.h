#ifndef HX_ARENA_PARTS_H
#define HX_ARENA_PARTS_H

#include <irrlicht.h>

//! What the arena's parts share: the visitor's camera, the panels that show the score and the
//! visitor's health, and the texts they show.
const irr::s32 ARENA_VISITOR_ID = 355;
//! The camera's node name, by which variables reach the visitor's health.
extern const char* const ARENA_VISITOR_NAME;
const irr::s32 ARENA_SCORE_PANEL_ID = 360;
const irr::s32 ARENA_HEALTH_PANEL_ID = 361;
extern const char* const ARENA_SCORE_TEXT;
extern const char* const ARENA_HEALTH_TEXT;

#endif
