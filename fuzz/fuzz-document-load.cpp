// Feeds arbitrary bytes to the document loader, as the player reads its document, and writes
// back whatever was read.
#include "format/CMemoryWriteFile.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "fuzz/fuzzNullDevice.h"

#include <irrlicht.h>

#include <cstddef>
#include <cstdint>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	IrrlichtDevice* device = fuzzNullDevice();
	io::IReadFile* file = io::createMemoryReadFile(const_cast<uint8_t*>(data), long(size), "archive", false);
	CVeskDocument* document = new CVeskDocument(device);
	if (document->load(file, 0) == CVeskDocument::LOAD_OK)
	{
		CMemoryWriteFile* out = new CMemoryWriteFile("written");
		CVeskSerializer* writer = new CVeskSerializer(out, device);
		document->writeDocument(writer);
		writer->drop();
		out->drop();
	}
	document->drop();
	file->drop();
	// What one input installed must not be found by the next one.
	CVeskSkinnedMeshData::detachAll();
	device->getSceneManager()->getMeshCache()->clear();
	device->getVideoDriver()->removeAllTextures();
	return 0;
}
