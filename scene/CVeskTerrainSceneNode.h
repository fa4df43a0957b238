#ifndef HX_C_VESK_TERRAIN_SCENE_NODE_H
#define HX_C_VESK_TERRAIN_SCENE_NODE_H

#include "format/IVeskRecordCompletion.h"
#include "format/IVeskSerializationSupport.h"

#include <ISceneNode.h>
#include <SMesh.h>
#include <SMeshBuffer.h>
#include <irrArray.h>

namespace irr
{
namespace video
{
class ITexture;
class IVideoDriver;
}
}

class CVeskMeshSceneNode;

//! A height grid painted with textures, with tufts of grass, drawn by child mesh nodes (the
//! patches) that each cover a square block of the grid. Documents store the patches' meshes,
//! so loading builds nothing; the patches are rebuilt from the grid when the texture scale or
//! the grass's wind switch changes. The ground blends two textures per quad by vertex alpha.
class CVeskTerrainSceneNode : public irr::scene::ISceneNode, public IVeskSerializationSupport, public IVeskRecordCompletion
{
public:
	//! One grid point: its height, the texture painted on it, and (derived) the two textures
	//! of the quad that starts there with the second one's weight at the quad's corners.
	struct STerrainData
	{
		irr::f32 Height;
		irr::s32 Texture;
		irr::s32 TextureA;
		irr::s32 TextureB;
		irr::u8 CornerBlend[4];
	};

	//! One tuft: two crossed quads standing on the ground, in the grid's coordinates.
	struct SGrassInstance
	{
		irr::f32 Height;
		irr::f32 Width;
		irr::f32 X;
		irr::f32 Z;
		irr::f32 Angle;
		irr::s32 Texture;
	};

	//! The grid's layout; samples must hold Width × Depth points and the patches must lie
	//! inside the grid.
	struct SGrid
	{
		irr::s32 Spacing;
		irr::s32 PatchSize;
		irr::s32 PatchCountX;
		irr::s32 PatchCountZ;
		irr::s32 Width;
		irr::s32 Depth;
		irr::s32 QuadsPerPatch;
	};

	CVeskTerrainSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));
	~CVeskTerrainSceneNode() override;

	//! Whether node is a terrain's patch: a mesh node whose parent is a terrain.
	static bool isTerrainPatch(const irr::scene::ISceneNode* node);

	void OnRegisterSceneNode() override;
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::u32 getMaterialCount() const override { return Textures.size(); }
	irr::video::SMaterial& getMaterial(irr::u32 index) override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	void resolveAnimatedDummyChildren() override;

	//! Sets the grid and its points (Width × Depth samples, heights and textures) and derives
	//! the blending; the patches are made by the next rebuild.
	void setGrid(const SGrid& grid, const irr::core::array<STerrainData>& samples);
	void setTextures(const irr::core::array<irr::video::ITexture*>& textures);
	//! Where the grid's first point lies; the node itself always stands at the scene's origin.
	void setOrigin(const irr::core::vector3df& origin) { Origin = origin; }
	void addGrass(const SGrassInstance& tuft) { Grass.push_back(tuft); }
	const STerrainData& getSample(irr::s32 i, irr::s32 k) const;
	const irr::core::array<CVeskMeshSceneNode*>& getPatches() const { return Patches; }
	irr::f32 getTextureScale() const { return TextureScale; }
	bool getGrassUsesWind() const { return GrassUsesWind; }

	//! The grid point (i, k) in the terrain's coordinates, i and k clamped into the grid.
	irr::core::vector3df gridPoint(irr::s32 i, irr::s32 k) const;
	//! The ground's height and upward normal at (x, z), given without the origin.
	irr::f32 getSurfaceHeight(irr::f32 x, irr::f32 z, irr::core::vector3df* normal = 0) const;

	//! Derives the quads' textures and blending for the points in [x0, x1) × [z0, z1).
	void updateTextureBlending(irr::s32 x0, irr::s32 z0, irr::s32 x1, irr::s32 z1);
	//! Rebuilds the ground and grass of the patches that touch [x0, x1) × [z0, z1).
	void rebuild(irr::s32 x0, irr::s32 z0, irr::s32 x1, irr::s32 z1);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	IVeskRecordCompletion* getRecordCompletion() override { return this; }

private:
	enum E_BUFFER_KIND
	{
		EBK_GROUND,
		EBK_GRASS
	};

	bool isGridConsistent() const;
	void releasePatches();
	void makeSurePatchesExist();
	bool touches(irr::s32 col, irr::s32 row, irr::s32 x0, irr::s32 z0, irr::s32 x1, irr::s32 z1) const;
	irr::core::vector3df gridNormal(irr::s32 a, irr::s32 b) const;
	irr::video::ITexture* textureAt(irr::s32 index) const;
	irr::scene::SMeshBuffer* getOrCreateBuffer(irr::scene::SMesh* mesh, irr::s32 a, irr::s32 b, irr::u32 vertices,
		irr::u32 indices, E_BUFFER_KIND kind);
	void addGroundQuad(irr::scene::SMesh* mesh, irr::s32 m, irr::s32 n);
	void addTuft(irr::scene::SMesh* mesh, const SGrassInstance& tuft);

	bool GrassUsesWind;
	irr::s32 Reserved;
	SGrid Grid;
	irr::s32 LightingMode;
	irr::core::vector3df Origin;
	irr::f32 TextureScale;
	irr::core::array<irr::video::ITexture*> Textures;
	irr::core::array<STerrainData> Samples;
	irr::core::array<SGrassInstance> Grass;
	irr::core::array<CVeskMeshSceneNode*> Patches;
	irr::core::array<irr::s32> PendingPatchIds;
	irr::core::array<irr::video::SMaterial> Materials;
	irr::core::aabbox3df Box;
};

#endif
