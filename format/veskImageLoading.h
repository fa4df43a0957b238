#ifndef HX_VESK_IMAGE_LOADING_H
#define HX_VESK_IMAGE_LOADING_H

#include <IImage.h>
#include <IReadFile.h>
#include <ITexture.h>
#include <IrrlichtDevice.h>

//! Largest width or height of an image from a document or of the loading image.
const irr::u32 VESK_MAX_IMAGE_SIDE = 8192;

//! Decoded bytes (4 per pixel) that all images of one document may take together: one image
//! of 8192 × 8192, or sixty-four of 1024 × 1024.
const irr::u64 VESK_DOCUMENT_IMAGE_BUDGET = irr::u64(256) << 20;

//! Decodes the image file (read from its start) with the program's own decoders
//! (veskImageDecoders.h): the engine's decoders trust the sizes in a file and never see bytes
//! that came with a document. budgetLeft holds the decoded bytes the caller's images may still
//! take and is lowered by this image's. Null, with a warning that names the file and the
//! reason, when the image is refused. One reference for the caller.
irr::video::IImage* createVeskImageFromFile(irr::IrrlichtDevice* device, irr::io::IReadFile* file, irr::u64& budgetLeft);

//! Decodes file as createVeskImageFromFile does and adds it to the driver as the texture name;
//! null when it is refused.
irr::video::ITexture* addVeskTexture(irr::IrrlichtDevice* device, const irr::io::path& name, irr::io::IReadFile* file,
	irr::u64& budgetLeft);

//! The driver's texture of that name, else the file of that name in the file system, added as
//! by addVeskTexture; null when there is neither or the file is refused.
irr::video::ITexture* getVeskTexture(irr::IrrlichtDevice* device, const irr::io::path& name, irr::u64& budgetLeft);

//! getVeskTexture for a name a document or script may have written on another system: when
//! it answers none, the file the name stands for here (services/foreignFileNames.h).
irr::video::ITexture* getVeskTextureNamedElsewhere(irr::IrrlichtDevice* device, const irr::io::path& name,
	irr::u64& budgetLeft);

#endif
