// The terrain node: heights, texture blending, rebuilding its patches when the texture scale
// or the grass's wind switch changes, the grass left out of the world's collision, and its
// record with the patches it names by id.
#include "document/veskSceneManagers.h"
#include "format/CMemoryWriteFile.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskNodeTree.h"
#include "format/veskVersion.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/CVeskWorldSelector.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// Short name for the per-point record that setGrid takes and getSample hands back.
typedef CVeskTerrainSceneNode::STerrainData STerrainData;

// Each test gets a fresh null device, a Vesk scene manager and one terrain node with id 9 under
// that manager's root.
class TerrainNode : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
		Terrain = addTerrain(SceneManager);
	}

	// The scene manager is dropped before the device it was made from; either pointer may still be
	// null if SetUp stopped at its assertion.
	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// The root node keeps the terrain alive once the constructor's reference is dropped, so the
	// returned pointer stays valid as long as the scene manager does.
	static CVeskTerrainSceneNode* addTerrain(scene::ISceneManager* manager)
	{
		CVeskTerrainSceneNode* terrain = new CVeskTerrainSceneNode(manager->getRootSceneNode(), manager, 9);
		terrain->drop();
		return terrain;
	}

	//! A grid of width × depth points spacing 10 apart, heights and textures from the functions,
	//! in patches of two quads square.
	void setGrid(s32 width, s32 depth, f32 (*height)(s32, s32), s32 (*texture)(s32, s32))
	{
		// The patch counts come from the quads per side: 5 points make 4 quads, and (5 - 1) / 2 =
		// 2 patches each way, which is the 4 patches the tests expect.
		CVeskTerrainSceneNode::SGrid grid = { 10, 20, (width - 1) / 2, (depth - 1) / 2, width, depth, 2 };
		core::array<STerrainData> samples;
		// Points go in row by row with i fastest, so point (i, k) is sample k * width + i.
		for (s32 k = 0; k < depth; ++k)
			for (s32 i = 0; i < width; ++i)
			{
				// Zeroing leaves every field not set here, such as the blend textures and corners,
				// at zero until the node works them out.
				STerrainData sample = {};
				sample.Height = height(i, k);
				sample.Texture = texture(i, k);
				samples.push_back(sample);
			}
		Terrain->setGrid(grid, samples);
	}

	void setAttribute(const char* name, f32 scale, bool wind)
	{
		// The node's current attributes are written out first, so every other setting keeps its
		// value and only these two change when they are read back in; that reading is what may
		// rebuild the patches.
		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
		Terrain->serializeAttributes(attributes);
		attributes->setAttribute("TextureScale", scale);
		attributes->setAttribute("GrassUsesWind", wind);
		Terrain->deserializeAttributes(attributes);
		attributes->drop();
	}

	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskTerrainSceneNode* Terrain = nullptr;
};

// Uneven heights from -3 to 7; for example (1, 1) gives (7 + 13) % 11 - 3 = 6.
f32 bumpyHeight(s32 i, s32 k)
{
	return f32((i * 7 + k * 13) % 11) - 3.f;
}

s32 plainTexture(s32, s32)
{
	return 0;
}

} // end anonymous namespace

TEST_F(TerrainNode, TheSurfaceRunsThroughTheStoredHeights)
{
	setGrid(5, 5, bumpyHeight, plainTexture);
	// Points 0 to 3 along each side are checked, each 10 apart as setGrid spaces them.
	for (s32 k = 0; k < 4; ++k)
		for (s32 i = 0; i < 4; ++i)
			EXPECT_NEAR(Terrain->getSurfaceHeight(f32(i * 10), f32(k * 10)), bumpyHeight(i, k), 1e-4) << i << ", " << k;

	// Inside a quad the height lies on the triangle (0, 3, 1) or (0, 2, 3) that holds the point.
	const f32 h0 = bumpyHeight(1, 1), h1 = bumpyHeight(2, 1), h2 = bumpyHeight(1, 2), h3 = bumpyHeight(2, 2);
	// The point is 0.75 across and 0.25 deep in quad (1, 1), so it lies on triangle (0, 3, 1);
	// with h0 = 6, h1 = 2, h2 = -3 and h3 = 4 the expected height is 6 - 3 + 0.5 = 3.5.
	EXPECT_NEAR(Terrain->getSurfaceHeight(17.5f, 12.5f), h0 + (h1 - h0) * 0.75f + (h3 - h1) * 0.25f, 1e-4);
	// Here the point is 0.25 across and 0.75 deep, on triangle (0, 2, 3): 6 + (-9) × 0.75 + 7 ×
	// 0.25 = 1.
	EXPECT_NEAR(Terrain->getSurfaceHeight(12.5f, 17.5f), h0 + (h2 - h0) * 0.75f + (h3 - h2) * 0.25f, 1e-4);
}

TEST_F(TerrainNode, AHigherTextureBlendsOverItsLowerNeighbours)
{
	// Flat ground with texture 1 only at the centre of a 3 by 3 grid.
	setGrid(3, 3, [](s32, s32) { return 0.f; }, [](s32 i, s32 k) { return i == 1 && k == 1 ? 1 : 0; });
	const STerrainData& centre = Terrain->getSample(1, 1);
	// The centre has texture 1 on every side, so it has nothing to blend.
	EXPECT_EQ(centre.TextureA, 1);
	EXPECT_EQ(centre.TextureB, 1);
	EXPECT_EQ(std::vector<u8>(centre.CornerBlend, centre.CornerBlend + 4), std::vector<u8>(4, 0));

	struct SCase
	{
		s32 I, K;
		u8 Corners[4];
	};
	// Each neighbour blends toward texture 1 only at the corners it shares with the centre; by
	// this table corner 0 faces lower i and k, 1 higher i, 2 higher k and 3 both, so (0, 0) blends
	// at corner 3 and (1, 0) at corners 2 and 3.
	const SCase cases[] = {
		{ 0, 0, { 0, 0, 0, 255 } }, { 1, 0, { 0, 0, 255, 255 } }, { 2, 0, { 0, 0, 255, 0 } },
		{ 0, 1, { 0, 255, 0, 255 } }, { 2, 1, { 255, 0, 255, 0 } },
		{ 0, 2, { 0, 255, 0, 0 } }, { 1, 2, { 255, 255, 0, 0 } }, { 2, 2, { 255, 0, 0, 0 } },
	};
	for (const SCase& c : cases)
	{
		const STerrainData& s = Terrain->getSample(c.I, c.K);
		EXPECT_EQ(s.TextureA, 0) << c.I << ", " << c.K;
		EXPECT_EQ(s.TextureB, 1) << c.I << ", " << c.K;
		EXPECT_EQ(std::vector<u8>(s.CornerBlend, s.CornerBlend + 4), std::vector<u8>(c.Corners, c.Corners + 4))
			<< c.I << ", " << c.K;
	}
}

TEST_F(TerrainNode, ChangingTheTextureScaleOrTheWindRebuildsThePatches)
{
	setGrid(5, 5, bumpyHeight, plainTexture);
	Terrain->addGrass({ 2.f, 1.f, 15.f, 15.f, 0.f, 0 });
	setAttribute("first build", 0.5f, true);
	// A 5 by 5 grid gives 2 by 2 patches.
	ASSERT_EQ(Terrain->getPatches().size(), 4u);
	CVeskMeshSceneNode* patch = Terrain->getPatches()[0];
	ASSERT_NE(patch->getOwnMesh(), nullptr);
	ASSERT_GT(patch->getOwnMesh()->getMeshBufferCount(), 0u);
	scene::IMeshBuffer* before = patch->getOwnMesh()->getMeshBuffer(0);
	// Vertex 1 lies one spacing of 10 along X, so its texture coordinate is 10 times the texture
	// scale.
	const core::vector2df coordinate = static_cast<video::S3DVertex*>(before->getVertices())[1].TCoords;
	EXPECT_FLOAT_EQ(coordinate.X, 10 * 0.5f);

	// The same values change nothing.
	setAttribute("same", 0.5f + 1e-7f, true);
	// 0.5 + 1e-7 is not exactly 0.5 as a float, yet the same buffer object remains, so a change
	// this small does not rebuild.
	EXPECT_EQ(patch->getOwnMesh()->getMeshBuffer(0), before);

	setAttribute("scale", 0.25f, true);
	// The patch node itself survives the rebuild; only its mesh changes, now giving 10 × 0.25 =
	// 2.5.
	ASSERT_EQ(Terrain->getPatches()[0], patch);
	EXPECT_FLOAT_EQ(static_cast<video::S3DVertex*>(patch->getOwnMesh()->getMeshBuffer(0)->getVertices())[1].TCoords.X, 10 * 0.25f);

	// The grass lies in the patch of its place and sways only with the wind.
	CVeskMeshSceneNode* grassPatch = Terrain->getPatches()[0];
	// The grass buffer is the last one in its patch's mesh, so its material type shows which grass
	// material is in use.
	auto grassType = [grassPatch]()
	{
		scene::SMesh* mesh = grassPatch->getOwnMesh();
		return mesh->getMeshBuffer(mesh->getMeshBufferCount() - 1)->getMaterial().MaterialType;
	};
	// With wind on the grass uses the moving-grass renderer; with it off, plain alpha-tested
	// transparency.
	EXPECT_EQ(s32(grassType()), s32(EVMT_MOVING_GRASS));
	setAttribute("no wind", 0.25f, false);
	EXPECT_EQ(grassType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
}

TEST_F(TerrainNode, TheWorldCollidesWithTheGroundAndNotWithTheGrass)
{
	setGrid(5, 5, bumpyHeight, plainTexture);
	Terrain->addGrass({ 2.f, 1.f, 5.f, 5.f, 0.f, 0 });
	Terrain->addGrass({ 2.f, 1.f, 25.f, 25.f, 0.f, 0 });
	// Both grass materials are tried, and the scale also differs between rounds so that each round
	// changes the attributes and rebuilds.
	for (bool wind : { true, false })
	{
		setAttribute("build", wind ? 0.1f : 0.2f, wind);
		CVeskWorldSelector* world = new CVeskWorldSelector(SceneManager);
		for (u32 i = 0; i < Terrain->getPatches().size(); ++i)
			world->addNode(Terrain->getPatches()[i]);
		// Four patches of two by two quads, two triangles each.
		EXPECT_EQ(world->getTriangleCount(), 4 * 4 * 2) << wind;
		world->drop();
	}
	// Ordinary mesh nodes keep their alpha-tested buffers.
	CVeskMeshSceneNode* fence = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, 40);
	fence->setOwnMesh(Terrain->getPatches()[0]->getOwnMesh());
	CVeskWorldSelector* world = new CVeskWorldSelector(SceneManager);
	world->addNode(fence);
	EXPECT_EQ(world->getTriangleCount(), 4 * 2 + 2 * 2);
	world->drop();
	fence->drop();
}

TEST_F(TerrainNode, ARecordFindsItsPatchesAmongItsChildren)
{
	setGrid(5, 5, bumpyHeight, plainTexture);
	core::array<video::ITexture*> textures;
	// Two textures made in memory and handed over in order, so material i shows texture i.
	textures.push_back(Device->getVideoDriver()->addTexture(core::dimension2du(2, 2), "earth.png"));
	textures.push_back(Device->getVideoDriver()->addTexture(core::dimension2du(2, 2), "lawn.png"));
	Terrain->setTextures(textures);
	// One material per texture, showing it: the document's material chunks land there.
	ASSERT_EQ(Terrain->getMaterialCount(), 2u);
	EXPECT_EQ(Terrain->getMaterial(1).getTexture(0), textures[1]);
	setAttribute("build", 0.5f, true);
	// The whole scene from the root is written into memory as one node-tree chunk.
	CMemoryWriteFile* file = new CMemoryWriteFile("tree");
	CVeskSerializer* writer = new CVeskSerializer(file);
	writer->beginChunk(EVCT_NODE_TREE);
	writeNodeRecord(writer, SceneManager->getRootSceneNode(), SceneManager);
	writer->endChunk();
	writer->drop();
	io::IReadFile* input = hxtest::createReadFileFromBytes(file->getData());
	file->drop();

	scene::ISceneManager* other = createVeskSceneManager(Device);
	CVeskDeserializer* reader = new CVeskDeserializer(input, Device);
	input->drop();
	// The version is set before any chunk is read; the header read next is the tree chunk the
	// writer opened, so readNodeTree starts inside it.
	reader->setVersion(VESK_CURRENT_VERSION);
	reader->readChunkHeader();
	readNodeTree(reader, other->getRootSceneNode(), other);
	reader->drop();

	// The terrain is found again under the id 9 that addTerrain gave it.
	CVeskTerrainSceneNode* read = dynamic_cast<CVeskTerrainSceneNode*>(other->getSceneNodeFromId(9));
	ASSERT_NE(read, nullptr);
	ASSERT_EQ(read->getPatches().size(), 4u);
	for (u32 i = 0; i < 4; ++i)
	{
		ASSERT_NE(read->getPatches()[i], nullptr) << i;
		EXPECT_EQ(read->getPatches()[i]->getParent(), read);
		// Patches come back in the same order, with the read terrain as parent and the ids and
		// buffer counts of the originals.
		EXPECT_EQ(read->getPatches()[i]->getID(), Terrain->getPatches()[i]->getID());
		EXPECT_EQ(read->getPatches()[i]->getOwnMesh()->getMeshBufferCount(), Terrain->getPatches()[i]->getOwnMesh()->getMeshBufferCount());
	}
	// Heights survive as well: (30, 20) is point (3, 2), whose height is (21 + 26) % 11 - 3 = 0.
	EXPECT_NEAR(read->getSurfaceHeight(30, 20), bumpyHeight(3, 2), 1e-4);
	other->drop();
}

TEST_F(TerrainNode, AGridSpacedFartherThanAnIntegerReachesKeepsItsFarPoints)
{
	// Three points a 2^30 apart: the last lies at 2^31, past the largest integer.
	const s32 spacing = 1 << 30;
	// Three by three points make one patch of two by two quads.
	CVeskTerrainSceneNode::SGrid grid = { spacing, spacing, 1, 1, 3, 3, 2 };
	core::array<STerrainData> samples;
	for (s32 i = 0; i < 9; ++i)
	{
		STerrainData sample = {};
		// With width 3, i % 3 is the point's column, so the height rises by one per spacing along
		// X.
		sample.Height = f32(i % 3);
		samples.push_back(sample);
	}
	Terrain->setGrid(grid, samples);
	setAttribute("build", 0.5f, true);
	ASSERT_EQ(Terrain->getPatches().size(), 1u);
	const core::aabbox3df& box = Terrain->getPatches()[0]->getOwnMesh()->getBoundingBox();
	EXPECT_FLOAT_EQ(box.MinEdge.X, 0.f);
	// 2^31 is one past the largest s32 yet exact as a float, so the box must reach it without
	// wrapping to a negative edge.
	EXPECT_FLOAT_EQ(box.MaxEdge.X, 2147483648.f);
	EXPECT_FLOAT_EQ(box.MaxEdge.Z, 2147483648.f);
	// Heights rise by one per point along X.
	EXPECT_NEAR(Terrain->getSurfaceHeight(1.5f * f32(spacing), 1.5f * f32(spacing)), 1.5f, 1e-3f);
}
