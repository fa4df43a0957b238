/*
 * Builds the document's scene with stock engine interfaces only. It first reads the whole file in
 * fixed blocks and checks the byte count, then decodes each texture from memory, then creates one
 * mesh scene node per document node in a new scene manager. Textures must be decoded before nodes,
 * because each node's buffer picks its texture by TextureIndex.
 */
#include "stockSceneLoading.h"

#include "CLoadBenchDocument.h"

#include <vector>

using namespace irr;

namespace
{

const u32 BLOCK_BYTES = 64 * 1024;

bool readInBlocks(const std::string& path, long expectedSize)
{
	io::IReadFile* file = io::createReadFile(path.c_str());
	if (!file)
		return false;
	std::vector<u8> block(BLOCK_BYTES);
	long total = 0;
	s32 got = 0;
	// The loop stops once read answers 0; a short total, such as 100000 of 100001 bytes, fails the
	// load.
	while ((got = file->read(block.data(), BLOCK_BYTES)) > 0)
		total += got;
	file->drop();
	return total == expectedSize;
}

} // end anonymous namespace

scene::ISceneManager* loadWithStockEngine(IrrlichtDevice* device, const CLoadBenchDocument& document)
{
	if (!readInBlocks(document.getPath(), document.getFileSize()))
		return 0;

	video::IVideoDriver* driver = device->getVideoDriver();
	io::IFileSystem* fileSystem = device->getFileSystem();
	std::vector<video::ITexture*> textures;
	for (const SLoadBenchTexture& texture : document.getTextures())
	{
		// With false, the memory file leaves the PNG bytes, which the document owns, undeleted.
		io::IReadFile* png = fileSystem->createMemoryReadFile(const_cast<u8*>(texture.Png.data()), s32(texture.Png.size()),
			texture.Name, false);
		textures.push_back(driver->getTexture(png));
		png->drop();
	}

	// false: the new scene manager starts empty rather than cloning the device's scene.
	scene::ISceneManager* sceneManager = device->getSceneManager()->createNewSceneManager(false);
	scene::ISceneNode* root = sceneManager->getRootSceneNode();
	for (const SLoadBenchNode& node : document.getNodes())
	{
		scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
		buffer->Vertices = node.Buffer->Vertices;
		buffer->Indices = node.Buffer->Indices;
		buffer->Material = node.Buffer->Material;
		buffer->Material.setTexture(0, textures[node.TextureIndex]);
		buffer->BoundingBox = node.Buffer->BoundingBox;
		scene::SMesh* mesh = new scene::SMesh();
		mesh->addMeshBuffer(buffer);
		// The mesh holds its own reference, so buffer stays valid for the next line.
		buffer->drop();
		mesh->BoundingBox = buffer->BoundingBox;
		scene::IMeshSceneNode* meshNode = sceneManager->addMeshSceneNode(mesh, root, node.Id, node.Position, node.Rotation,
			node.Scale);
		mesh->drop();
		meshNode->setName(node.Name);
	}
	return sceneManager;
}
