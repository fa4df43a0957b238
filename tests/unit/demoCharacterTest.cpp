// The demo's walking character, read back from a document the way the player reads it.
#include "demo/demoCharacter.h"
#include "document/CVeskDocument.h"
#include "document/veskSceneManagers.h"
#include "format/CVeskSerializer.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

using namespace irr;

// Builds a document with the demo character embedded, writes it to bytes, and loads it back. It
// then checks the skinned mesh found in the mesh cache: its four named animation ranges and its
// hand joint. Next it puts the mesh on an animated node with a dummy child on that joint, and
// animates the node to see where the hand is while standing and how far it swings while walking.
// Cleanup removes the mesh from the cache and detaches its data before the device is dropped.
TEST(DemoCharacter, ItsDocumentHoldsTheFourAnimationsAndAHandThatCarries)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	CVeskDocument* document = new CVeskDocument(device);
	embedDemoCharacter(document, "#walker.b3d", 0);
	const std::vector<u8> bytes = hxtest::documentFileBytes(document);
	document->drop();
	CVeskDocument* loaded = 0;
	ASSERT_EQ(hxtest::loadDocument(device, bytes, loaded), 0);

	// The mesh is found under the name it was given when embedded.
	scene::IAnimatedMesh* mesh = device->getSceneManager()->getMeshCache()->getMeshByName("#walker.b3d");
	ASSERT_NE(mesh, nullptr);
	ASSERT_EQ(mesh->getMeshType(), scene::EAMT_SKINNED);
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(mesh);
	ASSERT_NE(data, nullptr);
	const char* names[] = { "stand", "walk", "run", "jump" };
	ASSERT_EQ(data->Ranges.size(), 4u);
	// Starts below every frame, so the first range may begin at frame 0.
	s32 lastEnd = -1;
	for (u32 i = 0; i < 4; ++i)
	{
		const SVeskAnimationRange& range = data->Ranges[i];
		EXPECT_EQ(range.Name, names[i]);
		// Ranges lie one after the other inside the mesh's frames and play at a speed of their own.
		EXPECT_GT(range.FirstFrame, lastEnd) << names[i];
		EXPECT_LT(range.FirstFrame, range.LastFrame) << names[i];
		EXPECT_LT(range.LastFrame, s32(mesh->getFrameCount())) << names[i];
		EXPECT_GT(range.Speed, 0.f) << names[i];
		lastEnd = range.LastFrame;
	}

	// A separate scene manager holds the character node; it is dropped before the loaded document.
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	CVeskAnimatedMeshSceneNode* character = new CVeskAnimatedMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 1);
	character->setMesh(mesh);
	// The scene manager's root now holds the node, so the test's own reference is dropped straight
	// away.
	character->drop();
	scene::ISkinnedMesh* skinned = character->getSkinnedMesh();
	ASSERT_NE(skinned, nullptr);
	const s32 hand = skinned->getJointNumber(DEMO_CHARACTER_HAND);
	ASSERT_GE(hand, 0);
	scene::ISceneNode* carrier = character->addAnimatedDummyChild(hand);
	ASSERT_NE(carrier, nullptr);

	// Standing, the right hand hangs at the character's right side at hip height; walking
	// swings it back and forth.
	const SVeskAnimationRange* walk = character->findAnimationRange("walk");
	// Plays the stand range, the first of the four, and animates at time 0.
	character->setFrameLoop(data->Ranges[0].FirstFrame, data->Ranges[0].LastFrame);
	sceneManager->getRootSceneNode()->OnAnimate(0);
	const core::vector3df standing = carrier->getAbsolutePosition();
	EXPECT_LT(standing.X, -0.2f);
	EXPECT_NEAR(standing.Y, 0.93f, 0.1f);
	f32 nearest = standing.Z;
	f32 farthest = standing.Z;
	character->setFrameLoop(walk->FirstFrame, walk->LastFrame);
	// Milliseconds for one pass of the walk range: its frame span divided by frames per
	// millisecond.
	const u32 walkMs = u32(f32(walk->LastFrame - walk->FirstFrame) / character->getFramesPerMs());
	// Samples the hand every 25 ms across that pass, keeping the smallest and largest Z.
	for (u32 t = 0; t < walkMs; t += 25)
	{
		sceneManager->getRootSceneNode()->OnAnimate(t);
		nearest = core::min_(nearest, carrier->getAbsolutePosition().Z);
		farthest = core::max_(farthest, carrier->getAbsolutePosition().Z);
	}
	EXPECT_GT(farthest - nearest, 0.3f);

	sceneManager->drop();
	loaded->drop();
	// The mesh is removed from the cache and its data detached before the device is dropped.
	device->getSceneManager()->getMeshCache()->removeMesh(mesh);
	CVeskSkinnedMeshData::detach(mesh);
	device->drop();
}
