#ifndef HX_DRAWING_TEST_SUPPORT_H
#define HX_DRAWING_TEST_SUPPORT_H

#include <irrlicht.h>

#include <vector>

namespace hxtest
{

//! A square of two triangles in the plane z = 0 facing −z, half-size h, one vertex colour;
//! unlit and drawn from both sides. One reference.
irr::scene::SMeshBuffer* createSquare(irr::f32 h, irr::video::SColor color,
	irr::video::E_MATERIAL_TYPE type = irr::video::EMT_SOLID);

//! A mesh of the buffers, taking over their references. One reference.
irr::scene::SMesh* createMesh(const std::vector<irr::scene::SMeshBuffer*>& buffers);

} // end namespace hxtest

#endif
