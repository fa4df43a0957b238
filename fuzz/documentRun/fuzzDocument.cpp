/*
 * Builds the bytes of the document a fuzz input is played as. writeSkeleton makes a null-driver
 * device and a document with the scenes Hall and Yard, and serializes it to memory. It aborts
 * unless the document chunk and then the start scene chunk sit at fixed offsets. skeleton keeps
 * one image without physics and one with it. buildFuzzDocument copies an image and splices in a
 * node tree chunk at the end of the start scene, a script chunk at the end of the document chunk
 * and the raw embedded files after that. Each insert grows the size field of every chunk that
 * encloses it.
 */
#include "fuzz/documentRun/fuzzDocument.h"

#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "document/CVeskDocument.h"
#include "document/veskSceneManagers.h"
#include "format/CMemoryWriteFile.h"
#include "format/CVeskSerializer.h"
#include "format/veskByteOrder.h"
#include "format/veskChunkTags.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"

#include <irrlicht.h>

#include <cstdlib>
#include <initializer_list>

using namespace irr;

namespace
{

// Offsets assume a 12-byte file header and chunk headers of a two-byte tag and a four-byte payload
// size, the layout chunk() writes.
const size_t HEADER_BYTES = 12;
const size_t CHUNK_HEADER_BYTES = 6;
//! The document chunk comes first after the header, and the start scene first inside it.
const size_t DOCUMENT_CHUNK = HEADER_BYTES;
const size_t START_SCENE_CHUNK = DOCUMENT_CHUNK + CHUNK_HEADER_BYTES;

void addCube(scene::ISceneManager* manager, scene::ISceneNode* parent, s32 id, const c8* name,
	const core::vector3df& position, bool physics)
{
	CVeskMeshSceneNode* node = new CVeskMeshSceneNode(parent, manager, id, position);
	node->setName(name);
	// SMesh::addMeshBuffer grabs the cube's buffer, so dropping the generated cube mesh leaves the
	// buffer alive in the new mesh.
	scene::IMesh* cube = manager->getGeometryCreator()->createCubeMesh(core::vector3df(2, 2, 2));
	scene::SMesh* mesh = new scene::SMesh();
	mesh->addMeshBuffer(cube->getMeshBuffer(0));
	mesh->recalculateBoundingBox();
	cube->drop();
	node->setOwnMesh(mesh);
	mesh->drop();
	node->setCollision(true);
	if (physics)
	{
		scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(manager);
		node->addAnimator(body);
		body->drop();
	}
	node->drop();
}

CVesk3DScene* addScene(IrrlichtDevice* device, CVeskDocument* document, const c8* name)
{
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName(name);
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	scene->setDefaultCamera(core::vector3df(0, 5, -20), core::vector3df(0, 0, 0));
	document->addScene(scene);
	scene->drop();
	return scene;
}

void furnishHall(IrrlichtDevice* device, scene::ISceneManager* manager, bool physics)
{
	scene::ISceneNode* root = manager->getRootSceneNode();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(root, manager, 1, core::vector3df(0, 5, -20), core::vector3df(0, 0, 0));
	camera->setName("camera");
	camera->setActive(true);
	scene::CVeskAnimatorCameraFPS* walking = new scene::CVeskAnimatorCameraFPS(manager, 0);
	camera->addAnimator(walking);
	walking->drop();
	camera->drop();
	addCube(manager, root, 2, "crate", core::vector3df(0, 10, 0), physics);
	CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(root, manager, 3, device->getGUIEnvironment(), device->getCursorControl());
	panel->setName("panel");
	panel->setPixelRect(10, 10, 200, 40);
	panel->setText("panel");
	panel->drop();
}

std::vector<u8> writeSkeleton(bool physics)
{
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_NULL;
	parameters.LoggingLevel = ELL_NONE;
	IrrlichtDevice* device = createDeviceEx(parameters);
	CVeskDocument* document = new CVeskDocument(device);
	document->getSettings().applicationTitle = "Fuzz";
	if (physics)
		document->getSettings().e6 |= SPublishingSettings::E_PHYSICS;
	furnishHall(device, addScene(device, document, "Hall")->getSceneManager(), physics);
	scene::ISceneManager* yard = addScene(device, document, "Yard")->getSceneManager();
	addCube(yard, yard->getRootSceneNode(), 4, "post", core::vector3df(5, 0, 5), physics);
	document->setStartSceneIndex(0);
	CMemoryWriteFile* file = new CMemoryWriteFile("skeleton");
	CVeskSerializer* writer = new CVeskSerializer(file, device);
	document->writeDocument(writer);
	writer->drop();
	document->drop();
	device->drop();
	std::vector<u8> bytes = file->getData();
	file->drop();
	// The splicing below relies on where the writer puts the chunks.
	if (bytes.size() < START_SCENE_CHUNK + CHUNK_HEADER_BYTES || veskLittleEndian16(&bytes[DOCUMENT_CHUNK]) != EVCT_DOCUMENT
		|| veskLittleEndian16(&bytes[START_SCENE_CHUNK]) != EVCT_SCENE)
		std::abort();
	return bytes;
}

const std::vector<u8>& skeleton(bool physics)
{
	// Both images are written on the first call, each with its own device, and shared by every
	// later input; buildFuzzDocument copies one before changing it.
	static const std::vector<u8> skeletons[2] = { writeSkeleton(false), writeSkeleton(true) };
	return skeletons[physics ? 1 : 0];
}

size_t chunkEnd(const std::vector<u8>& bytes, size_t chunk)
{
	// The payload size is read from the chunk's bytes 2 to 5, so an end taken after insertInto
	// includes what it added: a chunk at 12 holding 100 bytes ends at 118.
	return chunk + CHUNK_HEADER_BYTES + veskLittleEndian32(&bytes[chunk + 2]);
}

//! Inserts what at position inside the chunks that start at the offsets in enclosing, which
//! grow by its size.
void insertInto(std::vector<u8>& bytes, size_t position, const std::vector<u8>& what, std::initializer_list<size_t> enclosing)
{
	// Patching the size fields before the insert works because each enclosing offset passed here
	// lies before position and does not shift.
	for (size_t chunk : enclosing)
		veskStoreLittleEndian32(&bytes[chunk + 2], veskLittleEndian32(&bytes[chunk + 2]) + u32(what.size()));
	bytes.insert(bytes.begin() + position, what.begin(), what.end());
}

std::vector<u8> chunk(u16 tag, const std::vector<u8>& payload)
{
	// Tag low byte first, then the four size bytes that veskStoreLittleEndian32 fills.
	std::vector<u8> bytes = { u8(tag), u8(tag >> 8), 0, 0, 0, 0 };
	veskStoreLittleEndian32(&bytes[2], u32(payload.size()));
	bytes.insert(bytes.end(), payload.begin(), payload.end());
	return bytes;
}

std::vector<u8> scriptChunk(const std::string& script)
{
	// Eight leading bytes, of which the second four hold the script's length and the first four
	// stay zero.
	std::vector<u8> payload(8, 0);
	veskStoreLittleEndian32(&payload[4], u32(script.size()));
	payload.insert(payload.end(), script.begin(), script.end());
	return chunk(EVCT_SCRIPT, payload);
}

} // end anonymous namespace

std::vector<u8> buildFuzzDocument(const SDocumentRunInput& input, const std::string& script)
{
	std::vector<u8> bytes = skeleton((input.Switches & SDocumentRunInput::ES_PHYSICS) != 0);
	// A scene reads every node tree chunk it holds into its root; the start scene's closes it.
	insertInto(bytes, chunkEnd(bytes, START_SCENE_CHUNK), chunk(EVCT_NODE_TREE, input.NodeRecords),
		{ DOCUMENT_CHUNK, START_SCENE_CHUNK });
	// The last script chunk of a document is its script.
	insertInto(bytes, chunkEnd(bytes, DOCUMENT_CHUNK), scriptChunk(script), { DOCUMENT_CHUNK });
	// chunkEnd is read again after the script insert, so the files land after the grown document
	// chunk; the braces are empty because they sit beside it, not inside, and an empty
	// EmbeddedFiles adds nothing.
	insertInto(bytes, chunkEnd(bytes, DOCUMENT_CHUNK), input.EmbeddedFiles, {});
	return bytes;
}
