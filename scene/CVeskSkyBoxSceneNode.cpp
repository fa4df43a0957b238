/*
 * Builds a cube of six quads, one mesh buffer per face, and draws it centred on the active camera
 * and sized between the camera's near and far planes, so the cube moves with the camera. The mesh
 * goes through setOwnMesh, which also clamps the first texture layer of each face. The node
 * registers itself in the sky-box pass. Through an orthogonal camera, render uses faceSeenAlong to
 * pick the face the view looks along and stretches that face's texture over the render target.
 */
#include "scene/CVeskSkyBoxSceneNode.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskNoShadowsReceived.h"
#include "render/veskRenderPass.h"

#include <ICameraSceneNode.h>
#include <IMeshBuffer.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <cmath>

using namespace irr;

namespace
{

struct SFace
{
	f32 Corners[4][3];
	f32 Normal[3];
};

// Faces in buffer order; the orthogonal view picks one of them by index.
const SFace FACES[6] = {
	{ { { -1, -1, -1 }, { 1, -1, -1 }, { 1, 1, -1 }, { -1, 1, -1 } }, { 0, 0, 1 } },
	{ { { 1, -1, -1 }, { 1, -1, 1 }, { 1, 1, 1 }, { 1, 1, -1 } }, { -1, 0, 0 } },
	{ { { 1, -1, 1 }, { -1, -1, 1 }, { -1, 1, 1 }, { 1, 1, 1 } }, { 0, 0, -1 } },
	{ { { -1, -1, 1 }, { -1, -1, -1 }, { -1, 1, -1 }, { -1, 1, 1 } }, { 1, 0, 0 } },
	{ { { 1, 1, -1 }, { 1, 1, 1 }, { -1, 1, 1 }, { -1, 1, -1 } }, { 0, -1, 0 } },
	{ { { 1, -1, 1 }, { 1, -1, -1 }, { -1, -1, -1 }, { -1, -1, 1 } }, { 0, 1, 0 } },
};
const f32 SIDE_TEXTURE_COORDINATES[4][2] = { { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } };
const f32 BOTTOM_TEXTURE_COORDINATES[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
const u32 BOTTOM_FACE = 5;

// Picks the axis of largest magnitude, with ties going to X before Y and Y before Z, then uses its
// sign: +X gives 0, -X 2, +Y 4, -Y 5, +Z 1 and -Z 3. Example: (0.6, 0, -0.8) gives 3.
u32 faceSeenAlong(const core::vector3df& d)
{
	const f32 x = fabsf(d.X), y = fabsf(d.Y), z = fabsf(d.Z);
	if (x >= y && x >= z)
		return d.X > 0 ? 0 : 2;
	if (y >= z)
		return d.Y > 0 ? 4 : 5;
	return d.Z > 0 ? 1 : 3;
}

} // end anonymous namespace

CVeskSkyBoxSceneNode::CVeskSkyBoxSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position)
	: CVeskMeshSceneNode(parent, sceneManager, id, position)
{
	// This runs in the constructor body, where the virtual setOwnMesh resolves to this class's
	// override, so the edge clamping applies to the default faces as well.
	createDefaultMesh();
}

void CVeskSkyBoxSceneNode::createDefaultMesh()
{
	scene::SMesh* mesh = new scene::SMesh();
	for (u32 f = 0; f < 6; ++f)
	{
		const SFace& face = FACES[f];
		// Only the bottom face uses its own texture-coordinate order.
		const f32 (*coordinates)[2] = f == BOTTOM_FACE ? BOTTOM_TEXTURE_COORDINATES : SIDE_TEXTURE_COORDINATES;
		scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
		for (u32 v = 0; v < 4; ++v)
			buffer->Vertices.push_back(video::S3DVertex(face.Corners[v][0], face.Corners[v][1], face.Corners[v][2],
				face.Normal[0], face.Normal[1], face.Normal[2], video::SColor(0xFF404040),
				coordinates[v][0], coordinates[v][1]));
		// Each face is two triangles, (0, 1, 2) and (0, 2, 3).
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		for (u32 i = 0; i < 6; ++i)
			buffer->Indices.push_back(indices[i]);
		buffer->Material.Lighting = false;
		buffer->Material.ZBuffer = video::ECFN_NEVER;
		buffer->recalculateBoundingBox();
		mesh->addMeshBuffer(buffer);
		// addMeshBuffer took its own reference, so the creation reference is given up here; the
		// mesh is dropped the same way after setOwnMesh.
		buffer->drop();
	}
	mesh->recalculateBoundingBox();
	setOwnMesh(mesh);
	mesh->drop();
}

void CVeskSkyBoxSceneNode::setOwnMesh(scene::SMesh* mesh)
{
	CVeskMeshSceneNode::setOwnMesh(mesh);
	if (!mesh)
		return;
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		video::SMaterialLayer& layer = mesh->getMeshBuffer(i)->getMaterial().TextureLayer[0];
		// The edges are clamped so that sampling at a face's border does not pick texels from the
		// opposite edge of the texture.
		layer.TextureWrapU = video::ETC_CLAMP_TO_EDGE;
		layer.TextureWrapV = video::ETC_CLAMP_TO_EDGE;
	}
}

void CVeskSkyBoxSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	// Only a visible sky box is registered, in the sky-box pass, and it is registered before its
	// children.
	registerVeskNodeForRendering(SceneManager, this, EVRP_SKY_BOX);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskSkyBoxSceneNode::drawFaceOverScreen(const core::vector3df& viewDirection)
{
	const u32 face = faceSeenAlong(viewDirection);
	// If the chosen index is past the mesh's buffer count, or the face has no texture, nothing is
	// drawn.
	scene::IMeshBuffer* buffer = face < Mesh->getMeshBufferCount() ? Mesh->getMeshBuffer(face) : 0;
	video::ITexture* texture = buffer ? getDrawingMaterial(face, buffer).getTexture(0) : 0;
	if (!texture)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	const core::dimension2du screen = driver->getCurrentRenderTargetSize();
	const core::dimension2du size = texture->getOriginalSize();
	// The whole texture, at its original size, is stretched over the whole render target.
	driver->draw2DImage(texture, core::recti(0, 0, s32(screen.Width), s32(screen.Height)),
		core::recti(0, 0, s32(size.Width), s32(size.Height)));
}

void CVeskSkyBoxSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	if (!driver || !camera || !Mesh)
		return;

	// This scoped object stays alive until render returns, on both the orthogonal path and the
	// perspective path.
	const CVeskNoShadowsReceived noShadows(driver);
	if (camera->isOrthogonal())
	{
		core::vector3df direction = camera->getTarget() - camera->getAbsolutePosition();
		direction.normalize();
		drawFaceOverScreen(direction);
		return;
	}

	core::matrix4 world;
	world.setTranslation(camera->getAbsolutePosition());
	core::matrix4 scale;
	// A half-size of (near + far) / 2 puts the centre of each face between the clipping planes.
	// Example: near 1 and far 1000 give 500.5.
	scale.setScale(core::vector3df(1, 1, 1) * ((camera->getNearValue() + camera->getFarValue()) * 0.5f));
	// world * scale scales the unit cube first and then moves it to the camera's position.
	driver->setTransform(video::ETS_WORLD, world * scale);
	for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = Mesh->getMeshBuffer(i);
		if (buffer)
			drawBuffer(buffer, getDrawingMaterial(i, buffer));
	}
}

scene::ESCENE_NODE_TYPE CVeskSkyBoxSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_SKY_BOX);
}

scene::ISceneNode* CVeskSkyBoxSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskSkyBoxSceneNode* node = new CVeskSkyBoxSceneNode(newParent, newManager, ID, RelativeTranslation);
	copyMeshNodeMembers(node, newManager);
	// With a parent, the tree holds the clone and the creation reference is dropped; without one,
	// that reference passes to the caller.
	if (newParent)
		node->drop();
	return node;
}

void CVeskSkyBoxSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void CVeskSkyBoxSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}
