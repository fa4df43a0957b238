/*
 * Draws a mesh that is either shared, set by setMesh, or owned, made by createOwnMesh or read from
 * binary. An owned mesh is held through both OwnMesh and Mesh, with a reference for each.
 * Materials come from the buffers when the mesh is owned or materials are read-only, and otherwise
 * from per-node copies in Materials. usesBufferMaterials makes that choice for registration,
 * drawing, getMaterial and getMaterialCount alike. render draws in each pass only the buffers
 * whose transparency matches it.
 */
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskMaterialPasses.h"
#include "scene/veskBehaviours.h"
#include "render/CVeskDriverExtension.h"
#include "render/SVeskShadowCasterMaterials.h"
#include "render/veskMaterialRenderers.h"
#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "scene/veskMeshRecords.h"
#include "format/veskTypeCodes.h"
#include "render/veskRenderPass.h"

#include <IAttributes.h>
#include <IMaterialRenderer.h>
#include <IMeshBuffer.h>
#include <IMeshManipulator.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <SMesh.h>

using namespace irr;

// Starts with no mesh and receives no shadows, but collides and occludes light.
CVeskMeshSceneNode::CVeskMeshSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale)
	: scene::IMeshSceneNode(parent, sceneManager, id, position, rotation, scale),
	  Box(-1, -1, -1, 1, 1, 1), Mesh(0), OwnMesh(0), RenderCount(0), ReadOnlyMaterials(false),
	  ReceivesNoShadows(true), Collision(true), OccludesLight(true)
{
}

CVeskMeshSceneNode::~CVeskMeshSceneNode()
{
	// An own mesh is also Mesh and holds two references, so both drops are needed.
	if (OwnMesh)
		OwnMesh->drop();
	if (Mesh)
		Mesh->drop();
}

bool CVeskMeshSceneNode::usesBufferMaterials() const
{
	// Read-only matters only when a mesh is set; without one the node's copies are used.
	return OwnMesh || (ReadOnlyMaterials && Mesh);
}

void CVeskMeshSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	// Counts render calls since this registration; a node registered for both passes is rendered
	// twice.
	RenderCount = 0;
	if (usesBufferMaterials())
		registerForMaterialPasses(this, Mesh->getMeshBufferCount(), [this](u32 i) -> const video::SMaterial* {
			scene::IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
			return buffer ? &buffer->getMaterial() : 0;
		});
	else
		registerForMaterialPasses(this, Materials.size(), [this](u32 i) { return &Materials[i]; });
	ISceneNode::OnRegisterSceneNode();
}

video::SMaterial& CVeskMeshSceneNode::getDrawingMaterial(u32 index, scene::IMeshBuffer* buffer)
{
	// An index beyond the copies, as when the mesh has more buffers than Materials, falls back to
	// the buffer's own material. buffer must not be null.
	if (usesBufferMaterials() || index >= Materials.size())
		return buffer->getMaterial();
	return Materials[index];
}

void CVeskMeshSceneNode::drawBuffer(scene::IMeshBuffer* buffer, video::SMaterial& material)
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	setVeskMaterial(driver, material);
	driver->drawMeshBuffer(buffer);
}

void CVeskMeshSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver || !Mesh)
		return;

	// A node with solid and transparent buffers is registered for both passes and draws
	// each buffer in the pass of its kind only.
	const bool transparentPass = getVeskCurrentRenderPass(SceneManager) == EVRP_TRANSPARENT;
	++RenderCount;
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	// Box takes the mesh's box at each draw, and that is the box writeBinary stores.
	Box = Mesh->getBoundingBox();

	// Unlit surfaces show no shadows, nor does a node that receives none; a lit buffer drawn
	// after an unlit one of the same node receives them again.
	CVeskDriverExtension* driverExtension = getDriverExtension(driver);
	// Receiving is switched per buffer only when the extension exists and has shadows on;
	// otherwise it is left alone.
	const bool receivesShadows = driverExtension && driverExtension->getReceivesShadows();
	for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
		if (!buffer)
			continue;
		video::SMaterial& material = getDrawingMaterial(i, buffer);
		if (isVeskTransparentMaterial(driver, material) != transparentPass)
			continue;
		if (receivesShadows)
			driverExtension->setReceivesShadows(!ReceivesNoShadows && material.Lighting);
		setVeskMaterial(driver, driverExtension, material);
		driver->drawMeshBuffer(buffer);
	}
	// Restores the on state that was found before the loop.
	if (receivesShadows)
		driverExtension->setReceivesShadows(true);
}

void CVeskMeshSceneNode::renderToShadowMap(SVeskShadowCasterMaterials& materials)
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	// A node that does not occlude light casts no shadow. Each buffer is drawn with the same
	// material render would use.
	if (!driver || !Mesh || !OccludesLight)
		return;
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
		if (buffer)
			materials.drawCaster(driver, buffer, getDrawingMaterial(i, buffer));
	}
}

const core::aabbox3df& CVeskMeshSceneNode::getBoundingBox() const
{
	// Returns the mesh's current box when there is one, and the stored Box otherwise.
	return Mesh ? Mesh->getBoundingBox() : Box;
}

video::SMaterial& CVeskMeshSceneNode::getMaterial(u32 index)
{
	if (usesBufferMaterials())
	{
		// Past the buffer count, buffer is null and a default material copy is returned.
		scene::IMeshBuffer* buffer = index < Mesh->getMeshBufferCount() ? Mesh->getMeshBuffer(index) : 0;
		if (buffer && OwnMesh)
			return buffer->getMaterial();
		// Read-only materials hand out a copy so that changes do not reach the shared mesh.
		ReadOnlyCopy = buffer ? buffer->getMaterial() : video::SMaterial();
		// The next call that reaches this point overwrites ReadOnlyCopy, so the returned reference
		// holds only until then.
		return ReadOnlyCopy;
	}
	if (index < Materials.size())
		return Materials[index];
	// An out-of-range index returns a default material in ReadOnlyCopy, so edits to it reach
	// nothing that is drawn.
	ReadOnlyCopy = video::SMaterial();
	return ReadOnlyCopy;
}

u32 CVeskMeshSceneNode::getMaterialCount() const
{
	return usesBufferMaterials() ? Mesh->getMeshBufferCount() : Materials.size();
}

scene::ESCENE_NODE_TYPE CVeskMeshSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_MESH);
}

void CVeskMeshSceneNode::setMesh(scene::IMesh* mesh)
{
	if (!mesh)
		return;
	// A null mesh is ignored and the current one kept. Grabbing before the drops keeps the mesh
	// alive when it is the one already held.
	mesh->grab();
	if (OwnMesh)
		OwnMesh->drop();
	// Setting a shared mesh ends ownership; if an own mesh was held, the two drops release both of
	// its references.
	OwnMesh = 0;
	if (Mesh)
		Mesh->drop();
	Mesh = mesh;

	// Copies each buffer's material, or a default for a missing buffer, so that indices match
	// buffers.
	Materials.set_used(0);
	for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
		Materials.push_back(buffer ? buffer->getMaterial() : video::SMaterial());
	}
}

scene::IMesh* CVeskMeshSceneNode::getMesh()
{
	return Mesh;
}

scene::IShadowVolumeSceneNode* CVeskMeshSceneNode::addShadowVolumeSceneNode(const scene::IMesh* shadowMesh,
	s32 id, bool zfailmethod, f32 infinity)
{
	// No shadow volume is made; callers get null.
	return 0;
}

void CVeskMeshSceneNode::setOwnMesh(scene::SMesh* mesh)
{
	// Own meshes use buffer materials, so the per-node copies are cleared.
	Materials.set_used(0);
	if (mesh)
	{
		// One reference for OwnMesh and one for Mesh; passing null clears both pointers.
		mesh->grab();
		mesh->grab();
	}
	if (OwnMesh)
		OwnMesh->drop();
	if (Mesh)
		Mesh->drop();
	OwnMesh = mesh;
	Mesh = mesh;
}

void CVeskMeshSceneNode::createOwnMesh(bool create)
{
	if (create)
	{
		if (OwnMesh)
			return;
		// new gives one reference and setOwnMesh adds two, so the drop leaves exactly those two.
		scene::SMesh* mesh = new scene::SMesh();
		setOwnMesh(mesh);
		mesh->drop();
		return;
	}
	// Turning ownership off also releases a shared mesh, leaving the node with no mesh.
	setOwnMesh(0);
}

void CVeskMeshSceneNode::copyMeshNodeMembers(CVeskMeshSceneNode* clone, scene::ISceneManager* newManager) const
{
	clone->cloneMembers(const_cast<CVeskMeshSceneNode*>(this), newManager);
	if (OwnMesh)
	{
		// An own mesh is copied so the clone's buffers can be edited separately, while a shared
		// mesh stays shared. newManager must not be null, and clone supplies one.
		scene::SMesh* copy = newManager->getMeshManipulator()->createMeshCopy(OwnMesh);
		// The engine's copy leaves every buffer with a default box.
		for (u32 i = 0; i < copy->getMeshBufferCount() && i < OwnMesh->getMeshBufferCount(); ++i)
			copy->getMeshBuffer(i)->setBoundingBox(OwnMesh->getMeshBuffer(i)->getBoundingBox());
		clone->setOwnMesh(copy);
		copy->drop();
	}
	else if (Mesh)
		clone->setMesh(Mesh);
	// Assigned after setMesh, which refills Materials from the buffers, so per-node edits carry
	// over.
	clone->Materials = Materials;
	clone->Box = Box;
	clone->SourceMeshFileName = SourceMeshFileName;
	clone->ReadOnlyMaterials = ReadOnlyMaterials;
	clone->ReceivesNoShadows = ReceivesNoShadows;
	clone->Collision = Collision;
	clone->OccludesLight = OccludesLight;
	clone->copyFrom(this);
}

scene::ISceneNode* CVeskMeshSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskMeshSceneNode* node = new CVeskMeshSceneNode(newParent, newManager, ID, RelativeTranslation,
		RelativeRotation, RelativeScale);
	copyMeshNodeMembers(node, newManager);
	if (newParent)
		node->drop();
	return node;
}

void CVeskMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	// Only these two flags join the base attributes; the rest of the node's state travels in
	// binary.
	out->addBool("Collision", Collision);
	out->addBool("OccludesLight", OccludesLight);
}

void CVeskMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	if (in->existsAttribute("Collision"))
		Collision = in->getAttributeAsBool("Collision");
	if (in->existsAttribute("OccludesLight"))
		OccludesLight = in->getAttributeAsBool("OccludesLight");
}

void CVeskMeshSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeBool(ReadOnlyMaterials);
	writer->writeBool(ReceivesNoShadows);
	writer->writeBool(Collision);
	writer->writeBool(OccludesLight);
	// An empty name writes no chunk. A shared mesh is recorded only through this file name,
	// whereas an own mesh is written in full.
	if (SourceMeshFileName.size())
	{
		writer->beginChunk(EVCT_SOURCE_MESH_FILE_NAME);
		writer->writeString(SourceMeshFileName);
		writer->endChunk();
	}
	if (OwnMesh)
	{
		writer->beginChunk(EVCT_OWN_MESH);
		writeStaticMesh(writer, OwnMesh);
		writer->endChunk();
	}
}

void CVeskMeshSceneNode::readBinary(CVeskDeserializer* reader)
{
	// A damaged chunk size must not carry the reader past the payload.
	CVeskChunkCursor chunks(reader, CVeskChunkCursor::ECB_RECORD);
	Box = reader->readBox();
	ReadOnlyMaterials = reader->readBool();
	ReceivesNoShadows = reader->readBool();
	Collision = reader->readBool();
	OccludesLight = reader->readBool();

	while (chunks.next())
	{
		if (chunks.getTag() == EVCT_SOURCE_MESH_FILE_NAME)
			reader->readString(SourceMeshFileName);
		else if (chunks.getTag() == EVCT_OWN_MESH)
		{
			// After setOwnMesh takes its two references, the reference from readStaticMesh is
			// released. A null result keeps the node's current mesh.
			scene::SMesh* mesh = readStaticMesh(reader);
			if (mesh)
			{
				setOwnMesh(mesh);
				mesh->drop();
			}
		}
	}
}
