#ifndef HX_VESK_SELECTABLE_MESH_H
#define HX_VESK_SELECTABLE_MESH_H

namespace irr
{
namespace scene
{
class IMesh;
}
}

//! The mesh to make a triangle selector of (one reference): mesh itself when each of its buffers
//! holds whole triangles, else a copy of its positions and its whole triangles. The engine's
//! selectors read three indices a step up to the index count, so past the end of a buffer that
//! a script is filling index by index.
irr::scene::IMesh* createSelectableMesh(irr::scene::IMesh* mesh);

#endif
