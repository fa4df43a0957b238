/*
 * Turns a height grid with a texture code per sample, plus a list of grass tufts, into mesh
 * patches that are child nodes of the terrain and draw the ground. setGrid stores the grid and
 * works out texture blending. rebuild creates patches on demand and refills those touching a
 * region of quads, ground quads first and then tufts. Patches sit at col + row * PatchCountX, one
 * reference each, and after loading resolveAnimatedDummyChildren fills them from stored ids.
 * Heights come back in world coordinates offset by Origin, which is why the node keeps an identity
 * transform.
 */
#include "scene/CVeskTerrainSceneNode.h"

#include "format/veskTypeCodes.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "scene/CVeskMeshSceneNode.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <cmath>
#include <initializer_list>

using namespace irr;

namespace
{

// This is the cap on vertices and indices per buffer; it keeps every index within the u16 range
// the buffers use.
const u32 BUFFER_LIMIT = 65535;
const u32 NEUTRAL_VERTEX_COLOR = 0xFF404040;
const s32 PATCH_ID_TRIES = 1000;
const f32 SECOND_QUAD_TURN = 1.34f;

//! Which corners of a quad a differing neighbour at (dx, dz) blends, as a bit per corner.
u8 blendedCorners(s32 dx, s32 dz)
{
	// Corner bit c stands for grid point (m + (c & 1), n + (c >> 1)) of the quad, as in
	// addGroundQuad, and dx and dz must lie in -1..1. Example: a neighbour at (-1, 0) is on the
	// low-x edge and blends corners 0 and 2; one at (+1, +1) blends corner 3 only.
	static const u8 table[3][3] = {
		// dx = -1, 0, +1
		{ 1 << 0, (1 << 0) | (1 << 1), 1 << 1 }, // dz = -1
		{ (1 << 0) | (1 << 2), 0, (1 << 1) | (1 << 3) }, // dz = 0
		{ 1 << 2, (1 << 2) | (1 << 3), 1 << 3 }, // dz = +1
	};
	return table[dz + 1][dx + 1];
}

core::vector3df planeNormal(const core::vector3df& p, const core::vector3df& q, const core::vector3df& r)
{
	return (q - p).crossProduct(r - p).normalize();
}

} // end anonymous namespace

CVeskTerrainSceneNode::CVeskTerrainSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position)
	: scene::ISceneNode(parent, sceneManager, id, position), GrassUsesWind(true), Reserved(0), LightingMode(1),
	  Origin(0, 0, 0), TextureScale(0.02f), Box(0, 0, 0, 0, 0, 0)
{
	// An all-zero grid fails isGridConsistent, so rebuild does nothing until setGrid supplies a
	// grid.
	Grid.Spacing = Grid.PatchSize = Grid.PatchCountX = Grid.PatchCountZ = Grid.Width = Grid.Depth = Grid.QuadsPerPatch = 0;
}

CVeskTerrainSceneNode::~CVeskTerrainSceneNode()
{
	releasePatches();
	setTextures(core::array<video::ITexture*>());
}

bool CVeskTerrainSceneNode::isTerrainPatch(const scene::ISceneNode* node)
{
	return node && u32(node->getType()) == VESK_NODE_MESH && node->getParent()
		&& u32(node->getParent()->getType()) == VESK_NODE_TERRAIN;
}

scene::ESCENE_NODE_TYPE CVeskTerrainSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_TERRAIN);
}

void CVeskTerrainSceneNode::OnRegisterSceneNode()
{
	// The grid is placed by its origin: the node itself always stands unmoved at the scene's.
	setPosition(core::vector3df(0, 0, 0));
	setRotation(core::vector3df(0, 0, 0));
	setScale(core::vector3df(1, 1, 1));
	updateAbsolutePosition();
	if (!IsVisible)
		return;
	// The terrain node itself is registered only to show debug data; its patches are registered as
	// children by the base call.
	if (isDebugDataVisible())
		registerVeskNodeForRendering(SceneManager, this, EVRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskTerrainSceneNode::render()
{
	// The patches draw the ground and the grass.
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (driver && SceneManager->getActiveCamera())
		driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

video::SMaterial& CVeskTerrainSceneNode::getMaterial(u32 index)
{
	// Materials is brought into step with Textures on every call: one material per texture,
	// carrying that texture on layer 0. Indices past the last texture fall back to the engine's
	// default.
	while (Materials.size() < Textures.size())
		Materials.push_back(video::SMaterial());
	if (Materials.size() > Textures.size())
		Materials.erase(Textures.size(), Materials.size() - Textures.size());
	for (u32 i = 0; i < Materials.size(); ++i)
		if (Materials[i].getTexture(0) != Textures[i])
			Materials[i].setTexture(0, Textures[i]);
	if (index < Materials.size())
		return Materials[index];
	return ISceneNode::getMaterial(index);
}

void CVeskTerrainSceneNode::setTextures(const core::array<video::ITexture*>& textures)
{
	// New references are taken before old ones are dropped, so passing the node's own Textures
	// array leaves the counts unchanged.
	for (u32 i = 0; i < textures.size(); ++i)
		if (textures[i])
			textures[i]->grab();
	for (u32 i = 0; i < Textures.size(); ++i)
		if (Textures[i])
			Textures[i]->drop();
	Textures = textures;
}

void CVeskTerrainSceneNode::setGrid(const SGrid& grid, const core::array<STerrainData>& samples)
{
	Grid = grid;
	Samples = samples;
	updateTextureBlending(0, 0, Grid.Width, Grid.Depth);
}

bool CVeskTerrainSceneNode::isGridConsistent() const
{
	const SGrid& g = Grid;
	// Besides Width * Depth matching the sample count, each patch needs one more sample than it
	// has quads per side, hence the strict less-than. Example: Width 17, QuadsPerPatch 8 and
	// PatchCountX 2 give 16 < 17, so it passes; Width 16 fails.
	return g.Width > 0 && g.Depth > 0 && g.QuadsPerPatch > 0 && g.PatchCountX >= 0 && g.PatchCountZ >= 0
		&& s64(g.Width) * g.Depth == s64(Samples.size()) && s64(g.PatchCountX) * g.QuadsPerPatch < g.Width
		&& s64(g.PatchCountZ) * g.QuadsPerPatch < g.Depth;
}

const CVeskTerrainSceneNode::STerrainData& CVeskTerrainSceneNode::getSample(s32 i, s32 k) const
{
	static const STerrainData none = {};
	// If the sample array is mismatched or empty, every read gives the zeroed sample. Otherwise
	// indices out of range clamp to the nearest border sample, which lets the blending loops ask
	// for neighbours at -1 and at Width.
	if (s64(Grid.Width) * Grid.Depth != s64(Samples.size()) || Samples.empty())
		return none;
	i = core::clamp(i, 0, core::max_(Grid.Width - 1, 0));
	k = core::clamp(k, 0, core::max_(Grid.Depth - 1, 0));
	return Samples[u32(i + k * Grid.Width)];
}

core::vector3df CVeskTerrainSceneNode::gridPoint(s32 i, s32 k) const
{
	i = core::clamp(i, 0, core::max_(Grid.Width - 1, 0));
	k = core::clamp(k, 0, core::max_(Grid.Depth - 1, 0));
	// In 64 bits: a grid's sizes and spacing come from the document, and their products need
	// not fit 32.
	const s64 index = i + s64(k) * Grid.Width;
	const f32 height = index < s64(Samples.size()) ? Samples[u32(index)].Height : 0.f;
	// Example: spacing 4, i 3 and origin X 10 give X = 22.
	return core::vector3df(f32(i * s64(Grid.Spacing)) + Origin.X, height + Origin.Y,
		f32(k * s64(Grid.Spacing)) + Origin.Z);
}

core::vector3df CVeskTerrainSceneNode::gridNormal(s32 a, s32 b) const
{
	const core::vector3df p = gridPoint(a, b);
	const core::vector3df s = gridPoint(a, b - 1);
	const core::vector3df n = gridPoint(a, b + 1);
	const core::vector3df w = gridPoint(a - 1, b);
	const core::vector3df e = gridPoint(a + 1, b);
	// Sums the normals of the four triangles that meet at the point, one per quadrant, and negates
	// the sum. At a border, the clamped neighbour is the point itself.
	core::vector3df normal = -(planeNormal(s, p, w) + planeNormal(s, e, p) + planeNormal(p, e, n) + planeNormal(p, n, w));
	// A zero sum is left as it is rather than normalised.
	if (!core::iszero(normal.getLengthSQ(), 1e-6f))
		normal.normalize();
	return normal;
}

f32 CVeskTerrainSceneNode::getSurfaceHeight(f32 x, f32 z, core::vector3df* normal) const
{
	if (normal)
		normal->set(0, 1, 0);
	if (Grid.Spacing == 0 || Samples.empty())
		return Origin.Y;
	// Clamped before they become cell numbers: a value off the grid (or not a number) has none.
	const f32 cellX = core::clamp(x / f32(Grid.Spacing), 0.f, f32(Grid.Width));
	const f32 cellZ = core::clamp(z / f32(Grid.Spacing), 0.f, f32(Grid.Depth));
	const s32 i = s32(cellX);
	const s32 k = s32(cellZ);
	const core::vector3df c0 = gridPoint(i, k);
	const core::vector3df c3 = gridPoint(i + 1, k + 1);
	// The quad is drawn as the triangles (0, 3, 1) and (0, 2, 3).
	const bool nearCorner1 = cellX - f32(i) >= cellZ - f32(k);
	// When the fractional part of x is at least that of z, the point lies in triangle (0, 3, 1),
	// whose third corner is (i + 1, k); otherwise the third corner is (i, k + 1). Example:
	// fractions 0.7 and 0.2 pick (i + 1, k).
	const core::vector3df other = nearCorner1 ? gridPoint(i + 1, k) : gridPoint(i, k + 1);
	core::vector3df up = (c3 - c0).crossProduct(other - c0);
	// The normal is flipped upward so the one returned always has Y >= 0, whatever the triangle's
	// winding.
	if (up.Y < 0)
		up = -up;
	// A vertical triangle gives no height from its plane, so the corner height is used and the
	// normal stays (0, 1, 0).
	if (core::iszero(up.Y))
		return c0.Y;
	up.normalize();
	if (normal)
		*normal = up;
	const core::vector3df at(x + Origin.X, 0, z + Origin.Z);
	// Solves the plane equation up · (at - c0) = 0 for Y, with at placed in world space by adding
	// Origin. Example: a flat quad with up (0, 1, 0) gives c0.Y for every x and z.
	return c0.Y - (up.X * (at.X - c0.X) + up.Z * (at.Z - c0.Z)) / up.Y;
}

void CVeskTerrainSceneNode::updateTextureBlending(s32 x0, s32 z0, s32 x1, s32 z1)
{
	if (s64(Grid.Width) * Grid.Depth != s64(Samples.size()))
		return;
	// The region is clamped to the grid; x1 and z1 are exclusive.
	x0 = core::max_(x0, 0);
	z0 = core::max_(z0, 0);
	x1 = core::min_(x1, Grid.Width);
	z1 = core::min_(z1, Grid.Depth);
	for (s32 i = x0; i < x1; ++i)
		for (s32 k = z0; k < z1; ++k)
		{
			// The first pass sets every sample in the region back to its own single texture with
			// no blending, so the second pass starts from reset values.
			STerrainData& s = Samples[u32(i + k * Grid.Width)];
			s.TextureA = s.TextureB = s.Texture;
			s.CornerBlend[0] = s.CornerBlend[1] = s.CornerBlend[2] = s.CornerBlend[3] = 0;
		}
	for (s32 i = x0; i < x1; ++i)
		for (s32 k = z0; k < z1; ++k)
		{
			STerrainData& s = Samples[u32(i + k * Grid.Width)];
			const s32 own = s.Texture;
			bool found = false;
			s32 candidate = own;
			// The 3 by 3 neighbourhood, including the sample itself, is searched for a higher
			// texture code.
			for (s32 dx = -1; dx <= 1; ++dx)
				for (s32 dz = -1; dz <= 1; ++dz)
				{
					const s32 texture = getSample(i + dx, k + dz).Texture;
					if (texture > own)
					{
						candidate = texture;
						found = true;
						break;
					}
				}
			if (!found)
				continue;
			// The higher texture is drawn over the lower one near their border.
			s.TextureA = own;
			s.TextureB = candidate;
			for (s32 dx = -1; dx <= 1; ++dx)
				for (s32 dz = -1; dz <= 1; ++dz)
				{
					// Every neighbour whose texture differs from the sample's own, whether higher
					// or lower, sets its corners fully toward the second texture.
					if (getSample(i + dx, k + dz).Texture == own)
						continue;
					const u8 corners = blendedCorners(dx, dz);
					for (u32 c = 0; c < 4; ++c)
						if (corners & (1 << c))
							s.CornerBlend[c] = 255;
				}
		}
}

void CVeskTerrainSceneNode::releasePatches()
{
	for (u32 i = 0; i < Patches.size(); ++i)
	{
		if (!Patches[i])
			continue;
		Patches[i]->remove();
		Patches[i]->drop();
	}
	Patches.clear();
}

void CVeskTerrainSceneNode::makeSurePatchesExist()
{
	// An array that already has the wanted size is kept as it is, including any null entries left
	// by resolveAnimatedDummyChildren.
	const u32 wanted = u32(Grid.PatchCountX * Grid.PatchCountZ);
	if (Patches.size() == wanted)
		return;
	releasePatches();
	u32 seed = u32(ID) * 2654435761u + 12345u;
	for (u32 i = 0; i < wanted; ++i)
	{
		// The patch is made with the terrain as parent; the reference from new is the one Patches
		// holds and releasePatches drops.
		CVeskMeshSceneNode* patch = new CVeskMeshSceneNode(this, SceneManager, -1);
		patch->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
		patch->createOwnMesh(true);
		patch->setReceivesNoShadows(false);
		// Ids come from a sequence seeded by the terrain's own id. An id already used in the scene
		// is skipped, and after PATCH_ID_TRIES misses the patch keeps -1.
		for (s32 attempt = 0; attempt < PATCH_ID_TRIES; ++attempt)
		{
			seed = seed * 1103515245u + 12345u;
			s32 id = s32(seed >> 1);
			// The shift keeps the value non-negative, and the smallest ids are moved up by ten.
			if (id < 10)
				id += 10;
			if (!SceneManager->getSceneNodeFromId(id))
			{
				patch->setID(id);
				break;
			}
		}
		Patches.push_back(patch);
	}
}

bool CVeskTerrainSceneNode::touches(s32 col, s32 row, s32 x0, s32 z0, s32 x1, s32 z1) const
{
	const s32 q = Grid.QuadsPerPatch;
	// This is a half-open overlap of the patch's quads [col * q, (col + 1) * q) with [x0, x1), and
	// likewise for rows. Example: with q 8, col 1 covers quads 8 to 15 and touches x0 10, x1 12.
	return col * q < x1 && x0 < (col + 1) * q && row * q < z1 && z0 < (row + 1) * q;
}

video::ITexture* CVeskTerrainSceneNode::textureAt(s32 index) const
{
	// Codes outside the array, including negative ones, give no texture.
	return index >= 0 && u32(index) < Textures.size() ? Textures[u32(index)] : 0;
}

scene::SMeshBuffer* CVeskTerrainSceneNode::getOrCreateBuffer(scene::SMesh* mesh, s32 a, s32 b, u32 vertices, u32 indices,
	E_BUFFER_KIND kind)
{
	video::ITexture* first = textureAt(a);
	video::ITexture* second = first == textureAt(b) ? 0 : textureAt(b);
	const video::E_MATERIAL_TYPE grassType = GrassUsesWind ? video::E_MATERIAL_TYPE(EVMT_MOVING_GRASS)
		: video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* candidate = mesh->getMeshBuffer(i);
		const video::SMaterial& material = candidate->getMaterial();
		// A buffer is reused only if it has the same two textures and the same ground-or-grass
		// kind, and only while the new geometry still fits within BUFFER_LIMIT; otherwise a new
		// buffer is made.
		if (candidate->getVertexType() != video::EVT_STANDARD || material.getTexture(0) != first
			|| material.getTexture(1) != second || (material.MaterialType == grassType) != (kind == EBK_GRASS))
			continue;
		if (candidate->getVertexCount() + vertices <= BUFFER_LIMIT && candidate->getIndexCount() + indices <= BUFFER_LIMIT)
			return static_cast<scene::SMeshBuffer*>(candidate);
	}
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	video::SMaterial& material = buffer->Material;
	material.setTexture(0, first);
	material.setTexture(1, second);
	material.Lighting = LightingMode == 1;
	if (kind == EBK_GRASS)
	{
		material.MaterialType = grassType;
		material.MaterialTypeParam = 0.5f;
		material.BackfaceCulling = false;
	}
	else
		material.MaterialType = second ? video::E_MATERIAL_TYPE(EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND) : video::EMT_SOLID;
	mesh->addMeshBuffer(buffer);
	buffer->drop();
	return buffer;
}

void CVeskTerrainSceneNode::addGroundQuad(scene::SMesh* mesh, s32 m, s32 n)
{
	const STerrainData& s = getSample(m, n);
	scene::SMeshBuffer* buffer = getOrCreateBuffer(mesh, s.TextureA, s.TextureB, 4, 6, EBK_GROUND);
	// Indices are offsets from this base; getOrCreateBuffer kept the buffer small enough that four
	// more vertices still fit in u16.
	const u16 base = u16(buffer->Vertices.size());
	for (u32 c = 0; c < 4; ++c)
	{
		const s32 i = m + s32(c & 1);
		const s32 k = n + s32(c >> 1);
		const core::vector3df position = gridPoint(i, k);
		video::SColor colour(NEUTRAL_VERTEX_COLOR);
		// The alpha carries the corner's blend weight toward the second texture.
		colour.setAlpha(s.CornerBlend[c]);
		// Texture coordinates follow world X and Z; with TextureScale 0.02, a texture repeats
		// every 50 units.
		buffer->Vertices.push_back(video::S3DVertex(position, gridNormal(i, k), colour,
			core::vector2df(position.X * TextureScale, position.Z * TextureScale)));
	}
	const u16 quad[6] = { 0, 3, 1, 0, 2, 3 };
	for (u16 index : quad)
		buffer->Indices.push_back(u16(base + index));
}

void CVeskTerrainSceneNode::addTuft(scene::SMesh* mesh, const SGrassInstance& tuft)
{
	core::vector3df normal;
	// The tuft stands on the surface below its grid-local position and uses that surface's normal
	// for all its vertices.
	const f32 height = getSurfaceHeight(tuft.X, tuft.Z, &normal);
	scene::SMeshBuffer* buffer = getOrCreateBuffer(mesh, tuft.Texture, tuft.Texture, 16, 24, EBK_GRASS);
	const core::vector3df base(tuft.X + Origin.X, height, tuft.Z + Origin.Z);
	const video::SColor colour(NEUTRAL_VERTEX_COLOR);
	// Two crossed quads are built, the second turned by SECOND_QUAD_TURN radians from the first.
	for (f32 angle : { tuft.Angle, tuft.Angle + SECOND_QUAD_TURN })
	{
		const core::vector3df half(sinf(angle) * tuft.Width * 0.5f, 0, cosf(angle) * tuft.Width * 0.5f);
		const core::vector3df up(0, tuft.Height, 0);
		const u16 first = u16(buffer->Vertices.size());
		buffer->Vertices.push_back(video::S3DVertex(base + half, normal, colour, core::vector2df(0, 1)));
		buffer->Vertices.push_back(video::S3DVertex(base - half, normal, colour, core::vector2df(1, 1)));
		buffer->Vertices.push_back(video::S3DVertex(base + half + up, normal, colour, core::vector2df(0, 0)));
		buffer->Vertices.push_back(video::S3DVertex(base - half + up, normal, colour, core::vector2df(1, 0)));
		const u16 quad[6] = { 2, 1, 0, 2, 3, 1 };
		for (u16 index : quad)
			buffer->Indices.push_back(u16(first + index));
	}
}

void CVeskTerrainSceneNode::rebuild(s32 x0, s32 z0, s32 x1, s32 z1)
{
	// A grid that does not hold together was reported when it was read.
	if (!SceneManager || !isGridConsistent())
		return;
	makeSurePatchesExist();
	const s32 q = Grid.QuadsPerPatch;
	for (s32 col = 0; col < Grid.PatchCountX; ++col)
		for (s32 row = 0; row < Grid.PatchCountZ; ++row)
		{
			if (!touches(col, row, x0, z0, x1, z1))
				continue;
			CVeskMeshSceneNode* patch = Patches[u32(col + row * Grid.PatchCountX)];
			if (!patch)
				continue;
			// Any triangle selector is removed before the mesh it would describe is rebuilt.
			patch->setTriangleSelector(0);
			scene::SMesh* mesh = patch->getOwnMesh();
			if (!mesh)
				continue;
			// Only touched patches are emptied and refilled, ground first; their grass is added in
			// the second loop.
			mesh->clear();
			for (s32 j = 0; j < q; ++j)
				for (s32 l = 0; l < q; ++l)
					addGroundQuad(mesh, col * q + j, row * q + l);
			for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
				mesh->getMeshBuffer(i)->recalculateBoundingBox();
			mesh->recalculateBoundingBox();
		}

	for (u32 t = 0; t < Grass.size(); ++t)
	{
		const SGrassInstance& tuft = Grass[t];
		if (Grid.PatchSize == 0)
			break;
		// A tuft belongs to the patch under its position, measured in PatchSize units. Example:
		// PatchSize 64 and X 130 give column 2.
		const f32 column = tuft.X / f32(Grid.PatchSize);
		const f32 line = tuft.Z / f32(Grid.PatchSize);
		// The negated test also skips positions that are not numbers.
		if (!(column >= 0 && column < f32(Grid.PatchCountX) && line >= 0 && line < f32(Grid.PatchCountZ)))
			continue;
		const s32 col = s32(column);
		const s32 row = s32(line);
		// Tufts are added only to patches this call refilled, so untouched patches keep their
		// grass without getting it twice.
		if (!touches(col, row, x0, z0, x1, z1))
			continue;
		CVeskMeshSceneNode* patch = Patches[u32(col + row * Grid.PatchCountX)];
		scene::SMesh* mesh = patch ? patch->getOwnMesh() : 0;
		if (!mesh)
			continue;
		addTuft(mesh, Grass[t]);
		for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
			mesh->getMeshBuffer(i)->recalculateBoundingBox();
		mesh->recalculateBoundingBox();
	}
}

void CVeskTerrainSceneNode::resolveAnimatedDummyChildren()
{
	releasePatches();
	for (u32 i = 0; i < PendingPatchIds.size(); ++i)
	{
		scene::ISceneNode* found = SceneManager ? SceneManager->getSceneNodeFromId(PendingPatchIds[i], this) : 0;
		// An id that is missing, or that names something other than a terrain patch, leaves a null
		// entry, so every other patch keeps its col + row * PatchCountX position.
		CVeskMeshSceneNode* patch = isTerrainPatch(found) ? dynamic_cast<CVeskMeshSceneNode*>(found) : 0;
		if (patch)
			patch->grab();
		Patches.push_back(patch);
	}
	PendingPatchIds.clear();
}

scene::ISceneNode* CVeskTerrainSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskTerrainSceneNode* node = new CVeskTerrainSceneNode(newParent, newManager, ID, RelativeTranslation);
	// The base class copy covers the engine's common node state; samples, textures and box are
	// copied here, and setTextures takes the clone's own texture references.
	node->cloneMembers(this, newManager);
	node->Samples = Samples;
	node->setTextures(Textures);
	node->Box = Box;
	if (newParent)
		node->drop();
	return node;
}
