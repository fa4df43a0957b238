/*
 * Builds and stores the panorama scene. Clearing leaves a single mesh node whose own mesh is an
 * inward-facing cube, and reading a node tree then looks up the manager's first mesh node and all
 * of its hotspot nodes. The scene holds one reference to the panorama mesh node, to each hotspot
 * and to the preview texture, and gives them up on clear and on destruction. Writing puts the base
 * scene first, then the setting chunks, the preview and the node tree; reading dispatches on each
 * chunk's tag.
 */
#include "scene/CVeskPanoramaScene.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskNodeTree.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskSceneNodeKinds.h"

#include <ISceneManager.h>
#include <ITexture.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

using namespace irr;

namespace
{

// The cube spans -50 to 50 on each axis, 100 units across and centred on the node.
const f32 CUBE_HALF_SIZE = 50.f;

//! One face of the cube: four corners, drawn as (0,1,2) and (0,2,3).
scene::IMeshBuffer* makeFace(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c,
	const core::vector3df& d, const core::vector3df& normal)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const video::SColor white(255, 255, 255, 255);
	// Texture coordinates run (0,0), (1,0), (1,1), (0,1) with the four corners, so the whole
	// texture covers the face.
	buffer->Vertices.push_back(video::S3DVertex(a, normal, white, core::vector2df(0, 0)));
	buffer->Vertices.push_back(video::S3DVertex(b, normal, white, core::vector2df(1, 0)));
	buffer->Vertices.push_back(video::S3DVertex(c, normal, white, core::vector2df(1, 1)));
	buffer->Vertices.push_back(video::S3DVertex(d, normal, white, core::vector2df(0, 1)));
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	for (u32 i = 0; i < 6; ++i)
		buffer->Indices.push_back(indices[i]);
	buffer->recalculateBoundingBox();
	return buffer;
}

scene::SMesh* makeCube()
{
	const f32 h = CUBE_HALF_SIZE;
	scene::SMesh* mesh = new scene::SMesh();
	const core::vector3df corners[8] = {
		core::vector3df(-h, -h, -h), core::vector3df(h, -h, -h), core::vector3df(h, h, -h), core::vector3df(-h, h, -h),
		core::vector3df(-h, -h, h), core::vector3df(h, -h, h), core::vector3df(h, h, h), core::vector3df(-h, h, h)
	};
	// Faces seen from inside the cube.
	const int faces[6][4] = { { 0, 3, 2, 1 }, { 5, 6, 7, 4 }, { 4, 7, 3, 0 }, { 1, 2, 6, 5 }, { 3, 7, 6, 2 }, { 4, 0, 1, 5 } };
	// Each normal points into the cube: for example, the first face lies at z = -50 and faces +z.
	const core::vector3df normals[6] = {
		core::vector3df(0, 0, 1), core::vector3df(0, 0, -1), core::vector3df(1, 0, 0),
		core::vector3df(-1, 0, 0), core::vector3df(0, -1, 0), core::vector3df(0, 1, 0)
	};
	for (int f = 0; f < 6; ++f)
	{
		scene::IMeshBuffer* face = makeFace(corners[faces[f][0]], corners[faces[f][1]], corners[faces[f][2]], corners[faces[f][3]], normals[f]);
		mesh->addMeshBuffer(face);
		// The mesh grabbed the buffer; this gives back the reference from creation.
		face->drop();
	}
	mesh->recalculateBoundingBox();
	return mesh;
}

} // end anonymous namespace

CVeskPanoramaScene::CVeskPanoramaScene()
	: ValueA(32), ValueB(32), ValueC(1), ValueD(100), Flag(true), PanoramaMesh(0), PreviewTexture(0)
{
}

CVeskPanoramaScene::~CVeskPanoramaScene()
{
	setPanoramaMesh(0);
	dropHotspots();
	setPreviewTexture(0);
}

void CVeskPanoramaScene::setPanoramaMesh(scene::ISceneNode* node)
{
	// Grabbing before dropping means that passing the node already held does not free it.
	if (node)
		node->grab();
	if (PanoramaMesh)
		PanoramaMesh->drop();
	PanoramaMesh = node;
}

void CVeskPanoramaScene::setPreviewTexture(video::ITexture* texture)
{
	if (texture)
		texture->grab();
	if (PreviewTexture)
		PreviewTexture->drop();
	PreviewTexture = texture;
}

void CVeskPanoramaScene::dropHotspots()
{
	for (u32 i = 0; i < Hotspots.size(); ++i)
		Hotspots[i]->drop();
	Hotspots.clear();
}

void CVeskPanoramaScene::clear()
{
	CVeskScene::clear();
	// The old mesh node is let go only after the base has emptied the tree.
	setPanoramaMesh(0);
	// The hotspots were nodes of the manager just emptied.
	dropHotspots();
	scene::ISceneManager* sceneManager = getSceneManager();
	if (!sceneManager)
		return;
	scene::ISceneNode* node = createVeskSceneNode(VESK_NODE_MESH, sceneManager->getRootSceneNode(), sceneManager, -1,
		core::vector3df(0, 0, 0), 0);
	if (!node)
		return;
	// A node that is not a CVeskMeshSceneNode still becomes the panorama mesh, only without the
	// cube.
	CVeskMeshSceneNode* meshNode = dynamic_cast<CVeskMeshSceneNode*>(node);
	if (meshNode)
	{
		scene::SMesh* cube = makeCube();
		meshNode->setOwnMesh(cube);
		cube->drop();
	}
	sceneManager->getRootSceneNode()->addChild(node);
	setPanoramaMesh(node);
	// The parent and PanoramaMesh still hold references to the node.
	node->drop();
}

void CVeskPanoramaScene::collectNodes()
{
	scene::ISceneManager* sceneManager = getSceneManager();
	if (!sceneManager)
		return;
	core::array<scene::ISceneNode*> found;
	sceneManager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_MESH), found);
	// Only the first mesh node found is kept; when none is found, PanoramaMesh is left as it was.
	if (!found.empty())
		setPanoramaMesh(found[0]);
	found.clear();
	sceneManager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_HOTSPOT), found);
	for (u32 i = 0; i < found.size(); ++i)
	{
		// Each hotspot is grabbed; dropHotspots gives those references back.
		found[i]->grab();
		Hotspots.push_back(found[i]);
	}
}

void CVeskPanoramaScene::readBinary(CVeskDeserializer* reader, bool skipSettings)
{
	CVeskChunkCursor chunks(reader);
	CVeskScene::readBinary(reader, false);
	scene::ISceneManager* sceneManager = getSceneManager();
	while (chunks.next())
	{
		switch (chunks.getTag())
		{
		case EVCT_NODE_TREE:
			// Without a scene manager, the tree chunk is left unread.
			if (sceneManager)
			{
				readNodeTree(reader, sceneManager->getRootSceneNode(), sceneManager);
				// Runs after the tree is built, so the nodes it looks up exist.
				collectNodes();
			}
			break;
		case EVCT_PANORAMA_PAIR:
			ValueA = reader->readInt();
			ValueB = reader->readInt();
			break;
		case EVCT_PANORAMA_TRIPLE:
			ValueC = reader->readInt();
			ValueD = reader->readInt();
			Flag = reader->readBool();
			break;
		case EVCT_PANORAMA_PREVIEW:
			setPreviewTexture(reader->readTexture());
			break;
		// Unknown chunks are passed over.
		default:
			break;
		}
	}
}

void CVeskPanoramaScene::writeBinary(CVeskSerializer* writer)
{
	CVeskScene::writeBinary(writer);
	writer->beginChunk(EVCT_PANORAMA_PAIR);
	writer->writeInt(ValueA);
	writer->writeInt(ValueB);
	writer->endChunk();
	writer->beginChunk(EVCT_PANORAMA_TRIPLE);
	writer->writeInt(ValueC);
	writer->writeInt(ValueD);
	writer->writeBool(Flag);
	writer->endChunk();
	writer->beginChunk(EVCT_PANORAMA_PREVIEW);
	writer->writeTexture(PreviewTexture);
	writer->endChunk();
	// The node tree goes last; with no scene manager, its chunk stays empty.
	writer->beginChunk(EVCT_NODE_TREE);
	scene::ISceneManager* sceneManager = getSceneManager();
	// Written from the root down, so the cube node and the hotspots are written with it.
	if (sceneManager)
		writeNodeRecord(writer, sceneManager->getRootSceneNode(), sceneManager);
	writer->endChunk();
}
