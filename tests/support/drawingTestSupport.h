#ifndef HX_DRAWING_TEST_SUPPORT_H
#define HX_DRAWING_TEST_SUPPORT_H

#include <irrlicht.h>

#include <string>
#include <vector>

class CVesk2DOverlayNode;

namespace hxtest
{

//! A square of two triangles in the plane z = 0 facing −z, half-size h, one vertex colour;
//! unlit and drawn from both sides. One reference.
irr::scene::SMeshBuffer* createSquare(irr::f32 h, irr::video::SColor color,
	irr::video::E_MATERIAL_TYPE type = irr::video::EMT_SOLID);

//! A square of 200 × 200 in the plane y = 0 facing up, white, with its box: a water surface,
//! which takes the texture of the first layer as its normal map. One reference.
irr::scene::SMeshBuffer* createWaterSurface();

//! A mesh of the buffers, taking over their references. One reference.
irr::scene::SMesh* createMesh(const std::vector<irr::scene::SMeshBuffer*>& buffers);

//! An overlay panel named name below manager's root, which holds it, drawn at (20, y) in
//! 60 x 40 pixels filled with colour.
CVesk2DOverlayNode* addPanel(irr::scene::ISceneManager* manager, const irr::c8* name, irr::s32 y, irr::video::SColor colour);

//! The red, green and blue of a pixel of a screenshot (each −1 when it cannot be read).
irr::video::SColor screenshotPixel(const std::string& picture, irr::s32 x, irr::s32 y);

//! Clear red, green and black as screenshots of the program's colours read back.
bool isRed(irr::video::SColor c);
bool isGreen(irr::video::SColor c);
bool isBlack(irr::video::SColor c);

} // end namespace hxtest

#endif
