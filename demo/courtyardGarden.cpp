/*
 * Builds the garden part of the courtyard: a lawn terrain with a bare path and scattered grass,
 * and a textured water pool. addLawn embeds three generated textures, fills a 17 by 17 grid of
 * height and texture samples, adds grass tufts at repeatable spots off the path, and then rebuilds
 * the whole grid. addPool makes a single flat quad, gives it to a water node and sets wave and
 * colour settings.
 */
#include "demoScenes.h"
#include "demoTextures.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"

#include <cmath>

using namespace irr;

namespace
{

// 17 points per side make 16 quads per side, which is 2 patches of 8 quads each.
const s32 LAWN_POINTS = 17;
const s32 LAWN_QUADS_PER_PATCH = 8;
const s32 LAWN_SPACING = 1;
const s32 GRASS_TUFTS = 120;

//! A repeatable number in 0 … 1 for tuft i.
f32 scatter(u32 i, u32 seed)
{
	// Multiplies i by a large odd constant and XORs in the scaled seed, so each (i, seed) pair
	// always gives the same value. Dropping the low 8 bits and taking modulo 1000 yields 0 to 999,
	// so the result lies in 0 to 0.999.
	const u32 h = (i * 2654435761u) ^ (seed * 40503u);
	return f32((h >> 8) % 1000) / 1000.f;
}

void addLawn(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	core::array<video::ITexture*> textures;
	// Textures are pushed in order, so sample texture index 0 means earth and 1 means lawn.
	textures.push_back(embedTexture(document, "#garden-earth.png",
		createCheckerImage(driver, video::SColor(255, 112, 84, 52), video::SColor(255, 100, 74, 46), 16)));
	textures.push_back(embedTexture(document, "#garden-lawn.png",
		createCheckerImage(driver, video::SColor(255, 66, 112, 44), video::SColor(255, 58, 100, 40), 16)));
	textures.push_back(embedTexture(document, "#garden-grass.png", createGrassBladesImage(driver)));

	CVeskTerrainSceneNode* lawn = new CVeskTerrainSceneNode(sceneManager->getRootSceneNode(), sceneManager, 282);
	lawn->setName("lawn");
	lawn->setTextures(textures);
	lawn->setOrigin(core::vector3df(-28, 0.05f, -16));
	// (17 - 1) / 8 = 2 patches along each side.
	const s32 patches = (LAWN_POINTS - 1) / LAWN_QUADS_PER_PATCH;
	const CVeskTerrainSceneNode::SGrid grid = { LAWN_SPACING, LAWN_QUADS_PER_PATCH * LAWN_SPACING, patches, patches,
		LAWN_POINTS, LAWN_POINTS, LAWN_QUADS_PER_PATCH };
	// A gentle mound of lawn with a path of bare earth across it.
	core::array<CVeskTerrainSceneNode::STerrainData> samples;
	for (s32 k = 0; k < LAWN_POINTS; ++k)
		for (s32 i = 0; i < LAWN_POINTS; ++i)
		{
			// x and z run from -0.5 to 0.5 across the grid. cos(x·π) is therefore 1 at the centre
			// and 0 at the edges, giving a height of 1.2 in the middle and 0 along the rim.
			const f32 x = f32(i) / (LAWN_POINTS - 1) - 0.5f;
			const f32 z = f32(k) / (LAWN_POINTS - 1) - 0.5f;
			CVeskTerrainSceneNode::STerrainData sample = {};
			sample.Height = 1.2f * cosf(x * core::PI) * cosf(z * core::PI);
			// A band three samples wide along the diagonal (i equals k, plus or minus 1) is earth;
			// the rest is lawn.
			sample.Texture = abs(i - k) <= 1 ? 0 : 1;
			samples.push_back(sample);
		}
	lawn->setGrid(grid, samples);
	for (s32 t = 0; t < GRASS_TUFTS; ++t)
	{
		// Positions range from 0.5 to 0.5 + 0.999·15, which is about 15.5, so tufts stay inside
		// the 16-unit grid.
		const f32 x = 0.5f + scatter(u32(t), 1) * (LAWN_POINTS - 2);
		const f32 z = 0.5f + scatter(u32(t), 2) * (LAWN_POINTS - 2);
		// Tufts near the diagonal path are skipped. For example, x = 5 and z = 6.5 differ by 1.5,
		// so that tuft is left out.
		if (fabsf(x - z) < 2.f)
			continue;
		// Seeds 3 and 4 give each tuft its own value from 0.8 to 1.4 and an angle from 0 to π.
		lawn->addGrass({ 0.8f + 0.6f * scatter(u32(t), 3), 1.2f, x, z, scatter(u32(t), 4) * core::PI, 2 });
	}
	// Rebuilds the full 17 by 17 range after all samples and tufts are set.
	lawn->rebuild(0, 0, LAWN_POINTS, LAWN_POINTS);
	lawn->drop();
}

void addPool(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	CVeskWaterSceneNode* pool = new CVeskWaterSceneNode(sceneManager->getRootSceneNode(), sceneManager, 283,
		core::vector3df(11, 0.15f, -14));
	pool->setName("pool");
	scene::SMesh* surface = new scene::SMesh();
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const f32 half = 5.f;
	// Bit 0 of corner picks the X side and bit 1 picks the Z side: corner 0 is (-5,-5), 1 is
	// (5,-5), 2 is (-5,5) and 3 is (5,5). All normals point up.
	for (s32 corner = 0; corner < 4; ++corner)
		buffer->Vertices.push_back(video::S3DVertex((corner & 1 ? half : -half), 0, (corner & 2 ? half : -half), 0, 1, 0,
			video::SColor(0xFFFFFFFF), 0, 0));
	// Two triangles share the 1–2 diagonal and together cover the 10 by 10 square.
	for (u16 index : { 0, 2, 1, 1, 2, 3 })
		buffer->Indices.push_back(index);
	buffer->Material.setTexture(0, embedTexture(document, "#pool-ripples.png", createRipplesImage(driver)));
	// The buffer's box is computed first because the mesh box that follows is built from its
	// buffers.
	buffer->recalculateBoundingBox();
	surface->addMeshBuffer(buffer);
	buffer->drop();
	surface->recalculateBoundingBox();
	pool->setOwnMesh(surface);
	surface->drop();
	pool->getSettings().WaveLength = 0.3f;
	pool->getSettings().WaveHeight = 0.04f;
	// ARGB colour with an alpha byte of E0, slightly below full.
	pool->getSettings().WaterColor = video::SColor(0xE0B8D8F0);
	pool->drop();
}

} // end anonymous namespace

void addCourtyardGarden(CVeskDocument* document, CVesk3DScene* scene)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	addLawn(document, sceneManager);
	addPool(document, sceneManager);
}
