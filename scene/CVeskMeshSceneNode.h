#ifndef HX_C_VESK_MESH_SCENE_NODE_H
#define HX_C_VESK_MESH_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "render/IVeskShadowMapCaster.h"
#include "scene/CVeskMetaDataContainer.h"

#include <IMeshSceneNode.h>
#include <irrArray.h>
#include <irrString.h>

namespace irr
{
namespace scene
{
struct SMesh;
class IMeshBuffer;
}
}

//! A static mesh in the scene: either a mesh shared through the mesh cache, with the node's
//! own copies of its materials, or a mesh that belongs to the node alone (the one embedded in
//! the document), whose buffers carry the materials themselves. Carries the editor's metadata
//! entries.
class CVeskMeshSceneNode : public irr::scene::IMeshSceneNode, public IVeskSerializationSupport,
	public CVeskMetaDataContainer, public IVeskShadowMapCaster
{
public:
	CVeskMeshSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
	~CVeskMeshSceneNode() override;

	void OnRegisterSceneNode() override;
	void render() override;
	//! Only while OccludesLight is set.
	void renderToShadowMap(SVeskShadowCasterMaterials& materials) override;
	const irr::core::aabbox3df& getBoundingBox() const override;
	//! Out of range, and for a node without materials, a scratch material whose changes are lost.
	irr::video::SMaterial& getMaterial(irr::u32 index) override;
	irr::u32 getMaterialCount() const override;
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	//! Shares mesh (null is ignored) and takes copies of its materials; an own mesh is given up.
	void setMesh(irr::scene::IMesh* mesh) override;
	irr::scene::IMesh* getMesh() override;
	void setReadOnlyMaterials(bool readOnly) override { ReadOnlyMaterials = readOnly; }
	bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }
	//! Stencil shadow volumes are not used by this player; the engine's volume node class is
	//! not available to programs, so none is made.
	irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh* shadowMesh = 0,
		irr::s32 id = -1, bool zfailmethod = true, irr::f32 infinity = 1000.0f) override;

	//! Makes mesh the node's own mesh (and the mesh drawn); its buffers' materials are the node's.
	virtual void setOwnMesh(irr::scene::SMesh* mesh);
	irr::scene::SMesh* getOwnMesh() const { return OwnMesh; }
	//! True: gives the node an empty own mesh unless it has one. False: drops own mesh and mesh.
	void createOwnMesh(bool create);

	bool getCollision() const { return Collision; }
	void setCollision(bool collision) { Collision = collision; }
	bool getOccludesLight() const { return OccludesLight; }
	void setOccludesLight(bool occludes) { OccludesLight = occludes; }
	bool getReceivesNoShadows() const { return ReceivesNoShadows; }
	void setReceivesNoShadows(bool receivesNoShadows) { ReceivesNoShadows = receivesNoShadows; }
	const irr::core::stringc& getSourceMeshFileName() const { return SourceMeshFileName; }
	//! How often the node was drawn since it registered last.
	irr::s32 getRenderCount() const { return RenderCount; }

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	IVeskMetaDataContainer* getMetaDataContainer() override { return this; }

protected:
	//! The material buffer index draws with.
	irr::video::SMaterial& getDrawingMaterial(irr::u32 index, irr::scene::IMeshBuffer* buffer);
	bool usesBufferMaterials() const;
	//! material is adapted for the driver during the call only.
	void drawBuffer(irr::scene::IMeshBuffer* buffer, irr::video::SMaterial& material);
	//! Copies what a clone shares with this node into clone.
	void copyMeshNodeMembers(CVeskMeshSceneNode* clone, irr::scene::ISceneManager* newManager) const;

	irr::core::array<irr::video::SMaterial> Materials;
	irr::core::aabbox3df Box;
	irr::video::SMaterial ReadOnlyCopy;
	irr::scene::IMesh* Mesh;
	irr::scene::SMesh* OwnMesh;
	irr::s32 RenderCount;
	irr::core::stringc SourceMeshFileName;
	bool ReadOnlyMaterials;
	bool ReceivesNoShadows;
	bool Collision;
	bool OccludesLight;
};

#endif
