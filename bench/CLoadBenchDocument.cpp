/*
 * Generates a benchmark document: a few PNG textures and many mesh nodes, each with a seeded grid
 * mesh. The nodes are kept in memory as plain records for a stock loader, and the whole scene is
 * written by the program's document writer to a temporary file. create runs textures, then nodes,
 * then the write, then clears the driver's textures and the buffers' texture links, so that both
 * sides load from nothing. The destructor drops the node buffers and deletes the file.
 */
#include "CLoadBenchDocument.h"

#include "format/CMemoryWriteFile.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "document/SVeskEmbeddedFile.h"
#include "document/veskSceneManagers.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace
{

const u32 TEXTURE_SIZE = 64;
const u32 GRID_VERTICES = LOAD_BENCH_GRID_SIDE * LOAD_BENCH_GRID_SIDE;
// Two triangles per grid cell. With side 7 that is 36 cells, 216 indices and 49 vertices, so
// GRID_BYTES is 49×36 + 216×2 = 2196; 50,000 nodes then hold 109,800,000 bytes, just over 100 MiB.
const u32 GRID_INDICES = (LOAD_BENCH_GRID_SIDE - 1) * (LOAD_BENCH_GRID_SIDE - 1) * 6;
const u64 GRID_BYTES = GRID_VERTICES * sizeof(video::S3DVertex) + GRID_INDICES * sizeof(u16);
static_assert(u64(LOAD_BENCH_DEFAULT_NODES) * GRID_BYTES >= 100ull * 1024 * 1024, "at least 100 MiB of mesh data");
// GRID_BYTES counts the engine's vertex size as the stored size.
static_assert(sizeof(video::S3DVertex) == 36, "the engine's vertex is the stored vertex");

//! A gently waving grid of one square unit, its waves shifted by seed so that no two meshes match.
scene::SMeshBuffer* createGridBuffer(u32 seed)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const u32 side = LOAD_BENCH_GRID_SIDE;
	// With side 7 the step is 1/6, so the grid spans 0 to 1 on x and z.
	const f32 step = 1.f / f32(side - 1);
	buffer->Vertices.reallocate(GRID_VERTICES);
	for (u32 z = 0; z < side; ++z)
		for (u32 x = 0; x < side; ++x)
		{
			// The phase seed × 0.7 shifts the wave for each mesh; the amplitude stays within
			// ±0.05.
			const f32 height = 0.05f * std::sin(f32(seed) * 0.7f + f32(x) + 1.3f * f32(z));
			buffer->Vertices.push_back(video::S3DVertex(x * step, height, z * step, 0, 1, 0,
				video::SColor(255, 255, 255, 255), x * step, z * step));
		}
	buffer->Indices.reallocate(GRID_INDICES);
	for (u32 z = 0; z + 1 < side; ++z)
		for (u32 x = 0; x + 1 < side; ++x)
		{
			// u16 indices are enough because a grid has side² = 49 vertices.
			const u16 a = u16(z * side + x), b = u16(a + 1), c = u16(a + side), d = u16(c + 1);
			// Two triangles per cell, a-c-b and b-c-d, with the same winding.
			const u16 order[6] = { a, c, b, b, c, d };
			for (u16 index : order)
				buffer->Indices.push_back(index);
		}
	buffer->Material.MaterialType = video::EMT_SOLID;
	buffer->Material.Lighting = true;
	buffer->recalculateBoundingBox();
	return buffer;
}

video::IImage* createTextureImage(video::IVideoDriver* driver, u32 index)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(TEXTURE_SIZE, TEXTURE_SIZE));
	for (u32 y = 0; y < TEXTURE_SIZE; ++y)
		for (u32 x = 0; x < TEXTURE_SIZE; ++x)
			image->setPixel(x, y, video::SColor(255, (x * 4 + index * 16) & 255, (y * 4) & 255, ((x ^ y) * 4) & 255));
	return image;
}

std::string makeTemporaryPath()
{
	const char* folder = std::getenv("TMPDIR");
	std::string path = std::string(folder && *folder ? folder : "/tmp") + "/helixpane-load-bench-XXXXXX";
	// mkstemp fills in the XXXXXX in place and creates the file; on failure the answer is an empty
	// path.
	const int descriptor = mkstemp(&path[0]);
	if (descriptor < 0)
		return std::string();
	// Only the name is needed; the writer reopens the file by path.
	close(descriptor);
	return path;
}

} // end anonymous namespace

CLoadBenchDocument::CLoadBenchDocument() : FileSize(0)
{
}

CLoadBenchDocument::~CLoadBenchDocument()
{
	// Each buffer came from createGridBuffer with one reference, dropped here.
	for (SLoadBenchNode& node : Nodes)
		node.Buffer->drop();
	// The path is empty when create never ran or mkstemp failed.
	if (!Path.empty())
		unlink(Path.c_str());
}

u32 CLoadBenchDocument::getVertexCount() const
{
	return u32(Nodes.size()) * GRID_VERTICES;
}

u32 CLoadBenchDocument::getIndexCount() const
{
	return u32(Nodes.size()) * GRID_INDICES;
}

u64 CLoadBenchDocument::getMeshBytes() const
{
	return u64(Nodes.size()) * GRID_BYTES;
}

void CLoadBenchDocument::createTextures(video::IVideoDriver* driver)
{
	for (u32 i = 0; i < LOAD_BENCH_TEXTURES; ++i)
	{
		SLoadBenchTexture texture;
		texture.Name = core::stringc("#bench-texture-") + core::stringc(i) + ".png";
		video::IImage* image = createTextureImage(driver, i);
		CMemoryWriteFile* file = new CMemoryWriteFile("texture.png");
		driver->writeImageToFile(image, file);
		texture.Png = file->getData();
		file->drop();
		// The writer names a material's texture by the texture it finds there.
		driver->addTexture(texture.Name, image);
		image->drop();
		Textures.push_back(texture);
	}
}

void CLoadBenchDocument::createNodes(u32 nodeCount)
{
	u32 side = 1;
	// The smallest square layout holding every node. For 50,000 nodes the side is 224, because
	// 223² = 49,729 is too few.
	while (side * side < nodeCount)
		++side;
	Nodes.reserve(nodeCount);
	for (u32 i = 0; i < nodeCount; ++i)
	{
		SLoadBenchNode node;
		node.Id = s32(i + 1);
		node.Name = core::stringc("tile ") + core::stringc(i);
		// Tiles are 1.5 apart, so the unit grids leave 0.5 gaps.
		node.Position = core::vector3df(f32(i % side) * 1.5f, 0.f, f32(i / side) * 1.5f);
		node.Rotation = core::vector3df(0.f, f32(i % 360), 0.f);
		// The y scale cycles through 1.0 to 1.4 over every five nodes.
		node.Scale = core::vector3df(1.f, 1.f + 0.1f * f32(i % 5), 1.f);
		node.Buffer = createGridBuffer(i);
		// Textures are shared round-robin, so each one is used by many nodes.
		node.TextureIndex = i % LOAD_BENCH_TEXTURES;
		Nodes.push_back(node);
	}
}

bool CLoadBenchDocument::writeDocument(IrrlichtDevice* device)
{
	video::IVideoDriver* driver = device->getVideoDriver();
	CVeskDocument* document = new CVeskDocument(device);
	for (const SLoadBenchTexture& texture : Textures)
	{
		SVeskEmbeddedFile entry;
		entry.KindFlags = SVeskEmbeddedFile::KIND_TEXTURE;
		entry.Name = texture.Name;
		entry.Data = texture.Png;
		document->addEmbeddedFile(entry);
	}
	CVesk3DScene* scene = new CVesk3DScene();
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	scene->setSceneManager(sceneManager);
	sceneManager->drop();
	scene->setName("Tiles");
	for (const SLoadBenchNode& node : Nodes)
	{
		// The shared buffer gets the driver's texture only for the writer; create clears it again
		// after writing.
		node.Buffer->Material.setTexture(0, driver->findTexture(Textures[node.TextureIndex].Name));
		CVeskMeshSceneNode* meshNode = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, node.Id,
			node.Position, node.Rotation, node.Scale);
		meshNode->setName(node.Name);
		scene::SMesh* mesh = new scene::SMesh();
		mesh->addMeshBuffer(node.Buffer);
		mesh->recalculateBoundingBox();
		meshNode->setOwnMesh(mesh);
		mesh->drop();
		// The root node holds the reference that keeps meshNode alive in the scene.
		meshNode->drop();
	}
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);

	io::IWriteFile* file = device->getFileSystem()->createAndWriteFile(Path.c_str());
	bool written = false;
	if (file)
	{
		CVeskSerializer* writer = new CVeskSerializer(file, device);
		document->writeDocument(writer);
		// Written only when the writer saw no error and every chunk it opened was closed.
		written = writer->isGood() && writer->getOpenChunkCount() == 0;
		writer->drop();
		file->drop();
	}
	document->drop();
	return written;
}

bool CLoadBenchDocument::create(IrrlichtDevice* device, u32 nodeCount)
{
	Path = makeTemporaryPath();
	if (Path.empty())
	{
		std::perror("load bench: no temporary file");
		return false;
	}
	video::IVideoDriver* driver = device->getVideoDriver();
	createTextures(driver);
	createNodes(nodeCount);
	const bool written = writeDocument(device);
	// Both sides decode the textures afresh; the stock side sets them itself.
	driver->removeAllTextures();
	for (SLoadBenchNode& node : Nodes)
		node.Buffer->Material.setTexture(0, 0);
	struct stat status;
	// stat gives the size the loaders will read; a failed write or a missing file both end in the
	// same message.
	if (!written || stat(Path.c_str(), &status) != 0)
	{
		std::fprintf(stderr, "load bench: cannot write %s\n", Path.c_str());
		return false;
	}
	FileSize = long(status.st_size);
	return true;
}
