/*
 * Builds small skinned meshes and a whole character document for animation tests.
 * createTestCharacterMesh makes a two-joint skeleton with a box weighted to the hips, keys that
 * move and turn the hips, and extra data with named frame ranges; createStaticTestSkinnedMesh
 * makes the same box with one joint, no weights and no keys. characterDocumentBytes embeds the
 * character's mesh record in a document, places two animated nodes using that mesh in a scene,
 * writes the document to memory and returns the bytes, taking the mesh back out of the cache and
 * detaching its extra data before dropping it.
 */
#include "tests/support/animatedMeshTestSupport.h"

#include "document/CVeskDocument.h"
#include "format/CMemoryWriteFile.h"
#include "document/SVeskEmbeddedFile.h"
#include "document/veskSceneManagers.h"
#include "format/CVeskSerializer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/veskMeshRecords.h"
#include "tests/support/veskTestDocuments.h"

using namespace irr;

namespace hxtest
{

namespace
{

//! A unit box around the origin, every vertex weighed fully to joint unless joint is null
//! (the engine counts weights as animation).
void addBoxSkinnedTo(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joint)
{
	scene::SSkinMeshBuffer* buffer = mesh->addMeshBuffer();
	buffer->VertexType = video::EVT_STANDARD;
	for (u32 i = 0; i < 8; ++i)
	{
		// Bits 0, 1 and 2 of i choose x, y and z as -0.5 or 0.5, so the eight values of i give the
		// eight corners; for example i = 5 (binary 101) gives (0.5, -0.5, 0.5). The same vector
		// serves as the normal, pointing out from the centre.
		const core::vector3df position(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
		buffer->Vertices_Standard.push_back(video::S3DVertex(position, position, video::SColor(255, 255, 255, 255), core::vector2df(0, 0)));
		if (!joint)
			continue;
		scene::ISkinnedMesh::SWeight* weight = mesh->addWeight(joint);
		weight->buffer_id = 0;
		weight->vertex_id = i;
		weight->strength = 1.f;
	}
	// Twelve triangles, two per face, in the corner numbering above: the first face, 0, 4, 6, 2,
	// holds the four corners with x = -0.5.
	const u16 indices[36] = { 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1,
		4, 5, 7, 4, 7, 6 };
	for (u16 index : indices)
		buffer->Indices.push_back(index);
	buffer->Material.Lighting = false;
	buffer->recalculateBoundingBox();
}

void addPosition(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joint, f32 frame, const core::vector3df& position)
{
	scene::ISkinnedMesh::SPositionKey* key = mesh->addPositionKey(joint);
	key->frame = frame;
	key->position = position;
}

void addRotation(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joint, f32 frame, f32 degreesAboutY)
{
	scene::ISkinnedMesh::SRotationKey* key = mesh->addRotationKey(joint);
	key->frame = frame;
	// The Euler angles are given in radians, so the degrees are converted; only the angle about y
	// is set.
	key->rotation.set(0.f, degreesAboutY * core::DEGTORAD, 0.f);
}

void registerExtras(scene::ISkinnedMesh* mesh, f32 speed, const core::array<SVeskAnimationRange>& ranges)
{
	CVeskSkinnedMeshData* data = new CVeskSkinnedMeshData();
	data->Flags = CVeskSkinnedMeshData::FLAG_COLLISION_BOX;
	data->AnimationSpeed = speed;
	// The collision box stands on y = 0, two units high and two wide on x and z.
	data->CollisionBox = core::aabbox3df(-1, 0, -1, 1, 2, 1);
	data->Ranges = ranges;
	CVeskSkinnedMeshData::attach(mesh, data);
	data->drop();
}

SVeskAnimationRange range(const char* name, s32 first, s32 last, f32 speed)
{
	SVeskAnimationRange made;
	made.Name = name;
	made.FirstFrame = first;
	made.LastFrame = last;
	made.Speed = speed;
	return made;
}

} // end anonymous namespace

scene::ISkinnedMesh* createTestCharacterMesh(scene::ISceneManager* sceneManager)
{
	scene::ISkinnedMesh* mesh = sceneManager->createSkinnedMesh();
	scene::ISkinnedMesh::SJoint* hips = mesh->addJoint(0);
	hips->Name = "hips";
	scene::ISkinnedMesh::SJoint* hand = mesh->addJoint(hips);
	hand->Name = "hand";
	// The hand's rest offset is two units above the hips, the same offset its single position key
	// holds at frame 0.
	hand->LocalMatrix.setTranslation(core::vector3df(0, 2, 0));
	addBoxSkinnedTo(mesh, hips);

	// The hips slide 10 along x by frame 10, then rise to y = 10 while turning 90 degrees about y
	// by frame 20, and hold still until frame 31; the jump range 12 to 18 therefore falls between
	// the keys at 10 and 20.
	addPosition(mesh, hips, 0.f, core::vector3df(0, 0, 0));
	addPosition(mesh, hips, 10.f, core::vector3df(10, 0, 0));
	addPosition(mesh, hips, 20.f, core::vector3df(0, 10, 0));
	addPosition(mesh, hips, 31.f, core::vector3df(0, 10, 0));
	addRotation(mesh, hips, 0.f, 0.f);
	addRotation(mesh, hips, 10.f, 0.f);
	addRotation(mesh, hips, 20.f, 90.f);
	addRotation(mesh, hips, 31.f, 90.f);
	addPosition(mesh, hand, 0.f, core::vector3df(0, 2, 0));
	mesh->finalize();

	core::array<SVeskAnimationRange> ranges;
	ranges.push_back(range("walk", 0, 10, 0.01f));
	ranges.push_back(range("run", 20, 30, 0.02f));
	ranges.push_back(range("jump", 12, 18, 0.f));
	// The mesh's own speed, 0.005, differs from each range's speed, and jump's is 0.
	registerExtras(mesh, 0.005f, ranges);
	return mesh;
}

scene::ISkinnedMesh* createStaticTestSkinnedMesh(scene::ISceneManager* sceneManager)
{
	scene::ISkinnedMesh* mesh = sceneManager->createSkinnedMesh();
	scene::ISkinnedMesh::SJoint* root = mesh->addJoint(0);
	root->Name = "root";
	// A null joint leaves the box without weights, so the mesh has nothing to animate.
	addBoxSkinnedTo(mesh, 0);
	mesh->finalize();
	registerExtras(mesh, 0.f, core::array<SVeskAnimationRange>());
	return mesh;
}

std::vector<u8> skinnedMeshRecordBytes(scene::ISkinnedMesh* mesh)
{
	return writtenBytes([mesh](CVeskSerializer* writer) { writeSkinnedMesh(writer, mesh); });
}

std::vector<u8> characterDocumentBytes(IrrlichtDevice* device)
{
	// The same name is used for the embedded record and the mesh cache entry below.
	const char* name = "#character.b3d";
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	scene::ISkinnedMesh* mesh = createTestCharacterMesh(sceneManager);
	CVeskDocument* document = new CVeskDocument(device);
	SVeskEmbeddedFile embedded;
	embedded.KindFlags = SVeskEmbeddedFile::KIND_SKINNED_MESH;
	embedded.Name = name;
	embedded.Data = skinnedMeshRecordBytes(mesh);
	document->addEmbeddedFile(embedded);

	// Nodes name their mesh as the mesh cache does.
	device->getSceneManager()->getMeshCache()->addMesh(name, mesh);
	CVeskAnimatedMeshSceneNode* walker = new CVeskAnimatedMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 40);
	walker->setMesh(mesh);
	// The walker loops frames 0 to 10 and carries a dummy child for the hand joint with ID 41; the
	// rider, its child, plays 20 to 30 once.
	walker->setFrameLoop(0, 10);
	walker->drop();
	walker->addAnimatedDummyChild(TEST_HAND)->setID(41);
	CVeskAnimatedMeshSceneNode* rider = new CVeskAnimatedMeshSceneNode(walker, sceneManager, 42);
	rider->setMesh(mesh);
	rider->setFrameLoop(20, 30);
	rider->setLoopMode(false);
	rider->drop();

	CVesk3DScene* scene = new CVesk3DScene();
	scene->setSceneManager(sceneManager);
	sceneManager->drop();
	scene->setName("Character");
	document->addScene(scene);
	scene->drop();
	CMemoryWriteFile* file = new CMemoryWriteFile("character.vesk");
	CVeskSerializer* writer = new CVeskSerializer(file, device);
	document->writeDocument(writer);
	writer->drop();
	const std::vector<u8> bytes = file->getData();
	file->drop();
	document->drop();
	// The cache entry and the attached extra data are taken away before the last drop, so the
	// shared scene manager's cache does not keep this mesh for later tests.
	device->getSceneManager()->getMeshCache()->removeMesh(mesh);
	CVeskSkinnedMeshData::detach(mesh);
	mesh->drop();
	return bytes;
}

} // end namespace hxtest
