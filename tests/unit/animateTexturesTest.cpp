// The texture-animation behaviour: which texture shows when, looping or once, on one material
// or all, counted from the scene's first frame or a restart, and its payload.
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskKindRegistry.h"
#include "movement/CVeskAnimatorAnimateTextures.h"
#include "tests/support/movementFixtures.h"
#include "tests/support/veskTestDocuments.h"

using namespace irr;
using scene::CVeskAnimatorAnimateTextures;

namespace
{

// Builds four 2x2 textures, so shown() reports indices 0 to 3, and a mesh node with two materials
// so that one-material and all-material modes can be told apart.
class AnimateTextures : public hxtest::MovementScene
{
protected:
	void SetUp() override
	{
		hxtest::MovementScene::SetUp();
		video::IVideoDriver* driver = Device->getVideoDriver();
		for (const char* name : { "a.png", "b.png", "c.png", "d.png" })
		{
			video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
			Textures.push_back(driver->addTexture(name, image));
			image->drop();
		}
		Node = SceneManager->addCubeSceneNode(2.f);
		scene::IMesh* twoBuffers = SceneManager->getGeometryCreator()->createCubeMesh();
		scene::SMesh* mesh = new scene::SMesh();
		// Adding buffer 0 twice gives the mesh, and so the node, two materials.
		for (int i = 0; i < 2; ++i)
			mesh->addMeshBuffer(twoBuffers->getMeshBuffer(0));
		twoBuffers->drop();
		// The first cube node is taken out again; from here on Node names the two-material mesh
		// node.
		Node->remove();
		Node = SceneManager->addMeshSceneNode(mesh);
		mesh->drop();
	}

	// Sets the public fields before handing over the textures, then attaches the animator and
	// drops the local reference, so Node holds the only one; the returned pointer stays valid only
	// while the animator is attached.
	CVeskAnimatorAnimateTextures* animate(bool loop, s32 timePerFrame, s32 mode, s32 index)
	{
		CVeskAnimatorAnimateTextures* animation = new CVeskAnimatorAnimateTextures(SceneManager);
		animation->Loop = loop;
		animation->TimePerFrame = timePerFrame;
		animation->ChangeWhichMaterial = mode;
		animation->MaterialIndex = index;
		animation->setTextures(Textures);
		Node->addAnimator(animation);
		animation->drop();
		return animation;
	}

	//! The index of the texture on layer 0 of material, -1 for none.
	int shown(u32 material) const
	{
		// Matches by pointer against the fixture's textures, so a texture from elsewhere also
		// gives -1.
		video::ITexture* texture = Node->getMaterial(material).getTexture(0);
		for (u32 i = 0; i < Textures.size(); ++i)
			if (Textures[i] == texture)
				return int(i);
		return -1;
	}

	core::array<video::ITexture*> Textures;
	scene::ISceneNode* Node = nullptr;
};

} // end anonymous namespace

TEST_F(AnimateTextures, TheTextureOfATimeCountsFromTheScenesFirstFrame)
{
	struct SCase
	{
		bool Loop;
		s32 TimePerFrame;
		u32 At;
		int Expected;
	};
	// Looping at 200 ms per texture, 1450 ms gives step 7, and 7 mod 4 is 3; played once, every
	// step from 3 on stays at the last texture. A time per frame of 0 or less shows the first
	// texture when looping and the last when played once.
	const SCase cases[] = {
		{ true, 200, 0, 0 }, { true, 200, 199, 0 }, { true, 200, 200, 1 }, { true, 200, 799, 3 }, { true, 200, 800, 0 },
		{ true, 200, 1450, 3 }, { false, 200, 600, 3 }, { false, 200, 799, 3 }, { false, 200, 800, 3 }, { false, 200, 5000, 3 },
		{ true, 0, 900, 0 }, { true, -5, 900, 0 }, { false, 0, 900, 3 },
	};
	const u32 first = now();
	// The scene's first frame is drawn before any animator exists, yet every case below counts
	// from it rather than from when its animator was added.
	frameAt(first);
	for (const SCase& c : cases)
	{
		// Only one animator may write the layer at a time, or the last to run would decide what
		// shows.
		Node->removeAnimators();
		animate(c.Loop, c.TimePerFrame, CVeskAnimatorAnimateTextures::ECWM_ALL_MATERIALS, 0);
		Node->OnAnimate(first + c.At);
		EXPECT_EQ(shown(0), c.Expected) << c.At << (c.Loop ? " loop" : " once") << " per " << c.TimePerFrame;
		EXPECT_EQ(shown(1), c.Expected) << c.At;
	}
}

TEST_F(AnimateTextures, OneMaterialByIndexOrAll)
{
	struct SCase
	{
		s32 Mode;
		s32 Index;
		int First;
		int Second;
	};
	// Mode 1 changes only the material at Index, so index 2 or -1 on a two-material node changes
	// none; mode 0 changes all and ignores the index of 7. At 250 ms with 100 ms per texture,
	// texture 2 is shown.
	const SCase cases[] = { { 1, 0, 2, -1 }, { 1, 1, -1, 2 }, { 1, 2, -1, -1 }, { 1, -1, -1, -1 }, { 0, 7, 2, 2 } };
	const u32 first = now();
	frameAt(first);
	for (const SCase& c : cases)
	{
		for (u32 m = 0; m < 2; ++m)
			Node->getMaterial(m).setTexture(0, 0);
		Node->removeAnimators();
		animate(true, 100, c.Mode, c.Index);
		Node->OnAnimate(first + 250);
		EXPECT_EQ(shown(0), c.First) << c.Mode << " " << c.Index;
		EXPECT_EQ(shown(1), c.Second) << c.Mode << " " << c.Index;
	}
}

TEST_F(AnimateTextures, ARestartCountsFromTheRestart)
{
	const u32 first = now();
	frameAt(first);
	CVeskAnimatorAnimateTextures* animation = animate(false, 100, 0, 0);
	frameAt(first + 1000);
	// Played once at 100 ms per texture, 1000 ms is past the fourth texture, so the last one
	// stays.
	EXPECT_EQ(shown(0), 3);
	// The clock is set before restart() so the restart takes 2000 as its start; 150 ms later is
	// step 1.
	setNow(first + 2000);
	animation->restart();
	frameAt(first + 2150);
	EXPECT_EQ(shown(0), 1);
	// The clone carries the texture list, the time per texture and the loop switch.
	CVeskAnimatorAnimateTextures* copy = static_cast<CVeskAnimatorAnimateTextures*>(animation->createClone(Node));
	EXPECT_EQ(copy->getTextures().size(), 4u);
	EXPECT_EQ(copy->TimePerFrame, 100);
	EXPECT_FALSE(copy->Loop);
	copy->drop();
}

TEST_F(AnimateTextures, ThePayloadKeepsAPlaceForATextureThatIsNotFound)
{
	IVeskSerializationSupport* payload = 0;
	// A behaviour made through the registry starts looping, at 200 ms per texture, in mode 1;
	// payload receives its serialization interface for the reads below.
	scene::ISceneNodeAnimator* made = createRegisteredBehaviour(SceneManager, EVBT_ANIMATE_TEXTURES, &payload);
	ASSERT_NE(made, nullptr);
	CVeskAnimatorAnimateTextures* read = static_cast<CVeskAnimatorAnimateTextures*>(made);
	EXPECT_TRUE(read->Loop);
	EXPECT_EQ(read->TimePerFrame, 200);
	EXPECT_EQ(read->ChangeWhichMaterial, 1);

	CVeskAnimatorAnimateTextures source(SceneManager);
	source.Loop = false;
	source.TimePerFrame = 50;
	source.ChangeWhichMaterial = 0;
	source.MaterialIndex = 3;
	source.setTextures(Textures);
	const std::vector<u8> bytes = hxtest::framedPayload(&source);
	EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, bytes));
	// Reading the bytes and writing them again gives the same bytes.
	EXPECT_TRUE(hxtest::framedPayload(payload) == bytes);
	EXPECT_EQ(read->getTextures().size(), 4u);
	EXPECT_EQ(read->getTextures()[2], Textures[2]);

	// A name that resolves to nothing keeps its place and clears the layer when shown; a count
	// beyond the record is cut with a log line.
	const std::vector<u8> missing = hxtest::writtenBytes([](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeInt(0);
		writer->writeInt(100);
		writer->writeInt(0);
		writer->writeBool(true);
		// The count of 1000 is far beyond the two names that follow, so the list ends up with two
		// entries.
		writer->writeInt(1000);
		writer->writeString("a.png");
		// This name resolves to no texture, so entry 1 is null but still holds its place.
		writer->writeString("nowhere.png");
		writer->endChunk();
	});
	hxtest::readFramedPayload(Device, payload, missing);
	EXPECT_TRUE(Log.contains("count does not fit"));
	ASSERT_EQ(read->getTextures().size(), 2u);
	EXPECT_EQ(read->getTextures()[0], Textures[0]);
	EXPECT_EQ(read->getTextures()[1], nullptr);
	Node->addAnimator(read);
	const u32 first = now();
	frameAt(first);
	EXPECT_EQ(shown(0), 0);
	// 150 ms in, the null entry is due, so the layer is cleared rather than left on texture 0.
	frameAt(first + 150);
	EXPECT_EQ(Node->getMaterial(0).getTexture(0), nullptr);
	// Node still holds its own reference to the animator, so dropping this one leaves it attached.
	made->drop();
}
