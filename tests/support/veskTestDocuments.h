#ifndef HX_VESK_TEST_DOCUMENTS_H
#define HX_VESK_TEST_DOCUMENTS_H

#include <irrlicht.h>

#include <functional>
#include <string>
#include <vector>

class CVesk3DScene;
class CVeskDocument;
class CVeskSerializer;
class IVeskSerializationSupport;

namespace hxtest
{

//! The bytes that fill writes through a document writer; with a device, nodes name their meshes
//! by the device's mesh cache.
std::vector<irr::u8> writtenBytes(const std::function<void(CVeskSerializer*)>& fill, irr::IrrlichtDevice* device = 0);

//! What source's writeBinary writes, inside a node payload chunk as the node tree frames it.
std::vector<irr::u8> framedPayload(IVeskSerializationSupport* source);

//! Reads a framed payload into target with a reader on device (may be null); answers whether
//! the reader stopped exactly at the payload's end.
bool readFramedPayload(irr::IrrlichtDevice* device, IVeskSerializationSupport* target, const std::vector<irr::u8>& bytes);

//! The scene's record as a document stores it: its chunk, header included.
std::vector<irr::u8> sceneRecordBytes(CVesk3DScene* scene);

//! Reads a scene record into scene (into its scene manager) with a reader on device.
void readSceneRecord(irr::IrrlichtDevice* device, CVesk3DScene* scene, const std::vector<irr::u8>& bytes);

//! A document: header with version, then whatever fill writes.
std::vector<irr::u8> documentBytes(const char* version, const std::function<void(CVeskSerializer*)>& fill);

//! The image as the engine's writer for the extension ("png", "jpg", "bmp", "tga") writes it.
std::vector<irr::u8> imageFileBytes(irr::video::IVideoDriver* driver, irr::video::IImage* image, const char* extension);

//! A PNG file of a single colour.
std::vector<irr::u8> pngBytes(irr::video::IVideoDriver* driver, irr::u32 width, irr::u32 height);

//! Adds an embedded file of kind (SVeskEmbeddedFile's kind flags) to document.
void addEmbeddedFile(CVeskDocument* document, irr::u32 kind, const char* name, const std::vector<irr::u8>& data);

//! A skinned mesh record with two buffers, three joints with keys and weights, and two ranges.
std::vector<irr::u8> sampleSkinnedMeshBytes();

//! A document with every record kind this player reads: publishing settings with every
//! sub-record, a 3D scene with every setting and a nested tree of every node class the
//! factory makes, a panorama scene, a global script, a start scene, and embedded files of
//! every kind. One reference for the caller.
CVeskDocument* createSampleDocument(irr::IrrlichtDevice* device);

//! The document as written.
std::vector<irr::u8> documentFileBytes(const CVeskDocument* document);

//! Loads bytes (as the read file "archive") into a new document; answers the load code.
//! A document that is to be written back must keep its embedded files.
irr::s32 loadDocument(irr::IrrlichtDevice* device, const std::vector<irr::u8>& bytes, CVeskDocument*& document,
	const char* scriptOutputFolder = 0, bool keepEmbeddedFiles = false);

} // end namespace hxtest

#endif
