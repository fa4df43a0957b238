#ifndef HX_STOCK_SCENE_LOADING_H
#define HX_STOCK_SCENE_LOADING_H

#include <irrlicht.h>

class CLoadBenchDocument;

//! What a hand-written stock engine program spends on the same scene: it reads the document's
//! bytes in 64 KiB blocks, then decodes the same textures and builds the same nodes, meshes
//! and materials through the engine's interfaces straight from memory, in a scene manager of
//! its own. Answers that scene manager (one reference), or null when the file cannot be read
//! whole.
irr::scene::ISceneManager* loadWithStockEngine(irr::IrrlichtDevice* device, const CLoadBenchDocument& document);

#endif
