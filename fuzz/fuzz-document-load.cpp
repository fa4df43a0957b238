// Feeds arbitrary bytes to the document loader, as the player reads its document, plays and
// draws its scenes a few frames with the null driver, and writes back whatever was read.
#include "format/CMemoryWriteFile.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskScene.h"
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
		// Nodes play what the document told them: ranges, speeds, joints to follow.
		for (s32 i = 0; i < document->getSceneCount(); ++i)
		{
			scene::ISceneManager* sceneManager = document->getScene(i)->getSceneManager();
			CVeskSceneManagerExtension* extension = sceneManager ? getSceneExtension(sceneManager) : 0;
			for (u32 timeMs : { 0u, 40u, 1000u, 100000u })
				if (extension)
					extension->drawAll(timeMs);
		}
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
