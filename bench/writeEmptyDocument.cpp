// Writes a document of one empty scene: published without a loading image, it is what the
// start-up benchmark runs to tell the player's own start-up from what a document's first frame
// costs.
//
//   helixpane-bench-empty-document DOCUMENT-PATH
#include "document/CVeskDocument.h"
#include "document/veskSceneManagers.h"
#include "format/CMemoryWriteFile.h"
#include "format/CVeskSerializer.h"
#include "scene/CVesk3DScene.h"

#include <irrlicht.h>

#include <cstdio>

using namespace irr;

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s DOCUMENT-PATH\n", argv[0]);
		return 2;
	}
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_NULL;
	parameters.LoggingLevel = ELL_WARNING;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device)
		return 1;
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	scene->setSceneManager(sceneManager);
	sceneManager->drop();
	scene->setName("Empty");
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);

	CMemoryWriteFile* file = new CMemoryWriteFile(argv[1]);
	CVeskSerializer* writer = new CVeskSerializer(file, device);
	document->writeDocument(writer);
	const bool complete = writer->isGood() && writer->getOpenChunkCount() == 0;
	writer->drop();
	document->drop();
	const std::vector<u8>& bytes = file->getData();
	FILE* out = complete ? std::fopen(argv[1], "wb") : 0;
	const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	const bool saved = out && std::fclose(out) == 0 && written;
	file->drop();
	device->drop();
	if (!saved)
	{
		std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
		return 1;
	}
	return 0;
}
