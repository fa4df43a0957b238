#ifndef HX_BENCH_LEVELS_H
#define HX_BENCH_LEVELS_H

#include <irrlicht.h>

//! A square of ground cells × cells cells of edge cellSize from (originX, originZ) in world
//! coordinates, two triangles a cell, raised by height (x, z). One reference for the caller.
irr::scene::SMesh* createGroundTileMesh(irr::f32 originX, irr::f32 originZ, irr::u32 cells, irr::f32 cellSize,
	irr::f32 (*height)(irr::f32 x, irr::f32 z));

#endif
