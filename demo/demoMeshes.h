#ifndef HX_DEMO_MESHES_H
#define HX_DEMO_MESHES_H

#include <irrlicht.h>

class CVeskDocument;

//! A flat square of size × size around the origin, split into cells × cells quads so that
//! per-vertex lighting shows, its texture repeated tiles times. One reference.
irr::scene::SMesh* createGroundMesh(irr::f32 size, irr::u32 cells, irr::f32 tiles);
//! A box standing on y = 0 with the given half extents; the texture repeats once per
//! tileSize units. One reference.
irr::scene::SMesh* createBoxMesh(const irr::core::vector3df& halfSize, irr::f32 tileSize);
//! A screen of width × height standing on y = 0 and facing -Z, its texture shown once across it,
//! unlit in a quarter of white (the program draws four times texture by colour). One reference.
irr::scene::SMesh* createScreenMesh(irr::f32 width, irr::f32 height, irr::video::ITexture* texture);
//! A pedestal standing on y = 0, height units tall: a broad base, a shaft and a cap of grey
//! stone in the first buffer, a block of crystalColour standing on the cap in the second.
//! One reference.
irr::scene::SMesh* createPedestalMesh(irr::f32 height, irr::video::SColor crystalColour);
//! Gives every buffer of mesh a lit solid material with texture.
void setMeshTexture(irr::scene::SMesh* mesh, irr::video::ITexture* texture);

//! Appends a box of the given half extents standing on y = bottom, centred on the Y axis, to
//! buffer; the texture repeats once per tileSize units.
void addBoxFaces(irr::scene::SMeshBuffer* buffer, const irr::core::vector3df& halfSize, irr::f32 tileSize,
	irr::f32 bottom, irr::video::SColor colour = irr::video::SColor(255, 255, 255, 255));

//! Embeds mesh under name, written as the document stores skinned meshes (with its
//! registered named animations).
void embedSkinnedMesh(CVeskDocument* document, const char* name, irr::scene::ISkinnedMesh* mesh);

//! Embeds under name a skinned box of two joints that sways: the record of a skinned mesh
//! built with the engine's skinned mesh and written by the document writer.
void embedSwayingBox(CVeskDocument* document, const char* name, irr::video::ITexture* texture);

#endif
