#ifndef HX_C_LOAD_BENCH_DOCUMENT_H
#define HX_C_LOAD_BENCH_DOCUMENT_H

#include <irrlicht.h>

#include <string>
#include <vector>

//! Side of the square vertex grid of every node's mesh: 50,000 nodes then carry more than
//! 100 MiB of vertices and indices.
const irr::u32 LOAD_BENCH_GRID_SIDE = 7;
const irr::u32 LOAD_BENCH_DEFAULT_NODES = 50000;
const irr::u32 LOAD_BENCH_TEXTURES = 16;

//! One mesh node of the generated scene, as a stock program would hold it in memory.
struct SLoadBenchNode
{
	irr::s32 Id;
	irr::core::stringc Name;
	irr::core::vector3df Position;
	irr::core::vector3df Rotation;
	irr::core::vector3df Scale;
	//! The node's only mesh buffer; its material has no texture, TextureIndex names it.
	irr::scene::SMeshBuffer* Buffer;
	irr::u32 TextureIndex;
};

//! One embedded texture: its name in the document and its PNG bytes.
struct SLoadBenchTexture
{
	irr::core::stringc Name;
	std::vector<irr::u8> Png;
};

//! A generated document of one 3D scene of mesh nodes, each with a grid mesh of its own and
//! one of a few embedded textures, written by the program's writer to a temporary file; and
//! the same scene kept in memory for a stock program to build. The file goes with the object.
class CLoadBenchDocument
{
public:
	CLoadBenchDocument();
	~CLoadBenchDocument();

	//! Builds the scene with the program's classes on device and writes the document. Leaves
	//! the driver's texture cache empty. False, with a message, when the file cannot be written.
	bool create(irr::IrrlichtDevice* device, irr::u32 nodeCount);

	const std::string& getPath() const { return Path; }
	long getFileSize() const { return FileSize; }
	const std::vector<SLoadBenchNode>& getNodes() const { return Nodes; }
	const std::vector<SLoadBenchTexture>& getTextures() const { return Textures; }
	irr::u32 getVertexCount() const;
	irr::u32 getIndexCount() const;
	//! Bytes of vertices and indices in the document.
	irr::u64 getMeshBytes() const;

private:
	CLoadBenchDocument(const CLoadBenchDocument&) = delete;
	CLoadBenchDocument& operator=(const CLoadBenchDocument&) = delete;

	void createTextures(irr::video::IVideoDriver* driver);
	void createNodes(irr::u32 nodeCount);
	bool writeDocument(irr::IrrlichtDevice* device);

	std::string Path;
	long FileSize;
	std::vector<SLoadBenchNode> Nodes;
	std::vector<SLoadBenchTexture> Textures;
};

#endif
