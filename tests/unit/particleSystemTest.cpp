// The particle system node: how many particles it emits over time, what an invisible system
// does when it shows again, how sizes, colours and speeds change over a particle's life, the
// quads it draws, and its settings as attributes and payload.
#include "format/veskTypeCodes.h"
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/veskColourFade.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;

namespace
{

// Each test starts with a null device, a scene manager made from it and one particle node under
// the root; remake swaps in a fresh node, so a test can run several cases from the same starting
// settings.
class ParticleSystem : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
		// remake needs the scene manager's root, so it comes last.
		remake();
	}

	//! A new system in place of the current one, emitting long-lived particles.
	void remake()
	{
		// The fixture holds no reference of its own to the node, because it drops it after adding
		// it to the root. Removing it from the root therefore ends it, and Node must be reassigned
		// before any further use.
		if (Node)
			Node->remove();
		Node = static_cast<CVeskParticleSystemSceneNode*>(createVeskSceneNode(VESK_NODE_PARTICLE_SYSTEM,
			SceneManager->getRootSceneNode(), SceneManager, 5, core::vector3df(0, 0, 0), 0));
		ASSERT_NE(Node, nullptr);
		// The root's reference keeps the node alive once the creation reference is dropped on the
		// next line.
		SceneManager->getRootSceneNode()->addChild(Node);
		Node->drop();
		SVeskParticleSettings& s = Node->getSettings();
		// A life of 100000 ms outlasts every timeline here, so no particle dies unless a test
		// shortens the life. A cap of 1000 stays out of the way unless a test lowers it.
		s.MinLifeTime = s.MaxLifeTime = 100000;
		s.MaxParticles = 1000;
	}

	void TearDown() override
	{
		// Released in the opposite order to their creation.
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	//! One frame at time ms: the node animates and registers as it does while a scene is drawn.
	void frame(u32 timeMs)
	{
		// The same time goes to both calls, and the tests read counts and particles only after the
		// pair.
		Node->OnAnimate(timeMs);
		Node->OnRegisterSceneNode();
	}

	// Equal minimum and maximum remove any choice of rate, so the number emitted depends only on
	// the elapsed time.
	void setRate(s32 perSecond)
	{
		Node->getSettings().MinParticlesPerSecond = Node->getSettings().MaxParticlesPerSecond = perSecond;
	}

	u32 count() const { return Node->getParticleCount(); }

	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskParticleSystemSceneNode* Node = nullptr;
};

::testing::AssertionResult nearColour(video::SColor actual, u32 a, u32 r, u32 g, u32 b)
{
	// Channels are unsigned, so the smaller is subtracted from the larger to avoid wrap-around; a
	// difference of up to 2 is allowed for rounding.
	auto near = [](u32 x, u32 y) { return (x > y ? x - y : y - x) <= 2; };
	if (near(actual.getAlpha(), a) && near(actual.getRed(), r) && near(actual.getGreen(), g) && near(actual.getBlue(), b))
		return ::testing::AssertionSuccess();
	// On failure the packed colour is printed in hex.
	return ::testing::AssertionFailure() << std::hex << actual.color;
}

} // end anonymous namespace

TEST_F(ParticleSystem, OneSecondEmitsTheRateWithinOneAndNeverMoreThanTheMaximum)
{
	struct SCase
	{
		s32 Rate;
		s32 MaxParticles;
		u32 FrameMs;
		u32 Expected;
	};
	// Expected is the rate times one second, cut to MaxParticles: 100 a second against a cap of 30
	// gives 30, and a rate of 0 gives none.
	const SCase cases[] = {
		{ 10, 1000, 16, 10 }, { 60, 1000, 16, 60 }, { 200, 1000, 16, 200 }, { 25, 1000, 1000, 25 },
		{ 100, 30, 16, 30 }, { 500, 1000, 1000, 500 }, { 0, 1000, 16, 0 },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.Rate << " per second, frames of " << c.FrameMs << " ms");
		remake();
		setRate(c.Rate);
		Node->getSettings().MaxParticles = c.MaxParticles;
		// The first frame only takes the time.
		frame(1000);
		EXPECT_EQ(count(), 0u);
		// With FrameMs 1000 the loop body never runs, so frame(2000) is one step of 1000 ms. With
		// 16 ms frames the last step, from 1992 to 2000, is 8 ms, and the steps still sum to one
		// second.
		for (u32 t = 1000 + c.FrameMs; t < 2000; t += c.FrameMs)
			frame(t);
		frame(2000);
		// Splitting the second into 16 ms frames may leave one particle owed or early, hence a
		// tolerance of 1; a single whole-second step must be exact.
		EXPECT_NEAR(f64(count()), f64(c.Expected), c.FrameMs < 1000 ? 1.0 : 0.0);
		EXPECT_LE(count(), u32(c.MaxParticles));
	}
}

TEST_F(ParticleSystem, AnInvisibleSystemStandsStillAndCatchesUpWhenItShowsAgain)
{
	setRate(10);
	Node->getSettings().MinLifeTime = Node->getSettings().MaxLifeTime = 3000;
	Node->getSettings().MaxParticles = 25;
	frame(1000);
	frame(2000);
	ASSERT_EQ(count(), 10u);
	// Kept to show that hidden frames move no particle.
	const core::vector3df before = Node->getParticle(0).pos;

	Node->setVisible(false);
	for (u32 t = 2100; t <= 7000; t += 100)
		frame(t);
	EXPECT_EQ(count(), 10u);
	EXPECT_EQ(Node->getParticle(0).pos, before);

	// The whole hidden time at once: a burst capped by the maximum while the first ten still
	// count, then the first ten, dead meanwhile, leave.
	Node->setVisible(true);
	// This frame has the same time as the last hidden one. The 5000 ms since the last visible
	// frame at 2000 make 50 particles due at 10 a second. The cap of 25, less the 10 still
	// counted, leaves 15. The ten from the frame at 2000 passed their 3000 ms life by 5000.
	frame(7000);
	ASSERT_EQ(count(), 15u);
	for (u32 i = 0; i < count(); ++i)
		EXPECT_EQ(Node->getParticle(i).startTime, 7000u);
}

TEST_F(ParticleSystem, SizesColoursAndSpeedsFollowTheEffectsOverALife)
{
	// A reference into the node's settings; changes take effect from the next frame.
	SVeskParticleSettings& s = Node->getSettings();
	setRate(1);
	s.MinLifeTime = s.MaxLifeTime = 1000;
	s.FadeOut = true;
	s.FadeTime = 1000;
	s.FadeTargetColor = video::SColor(0x00000000);
	s.MinStartColor = s.MaxStartColor = video::SColor(0xFFC86432);
	s.ChangeScale = true;
	s.ScaleToX = 10;
	s.ScaleToY = 20;
	s.Gravity = true;
	s.GravityAffectingTime = 500;
	s.Direction = core::vector3df(0, 0.03f, 0);
	s.GravityForce = core::vector3df(0, -0.05f, 0);
	frame(1000);
	// 1010 ms at one a second give exactly one particle, started at 2010, so later frames sit at
	// known fractions of its 1000 ms life.
	frame(2010);
	ASSERT_EQ(count(), 1u);
	// The lambda captures a const pointer and calls getParticle on every use, so each check reads
	// the particle as the latest frame left it.
	const CVeskParticleSystemSceneNode* node = Node;
	auto particle = [node]() { return node->getParticle(0); };
	// Emitted at 2010 with the start size times the diagonal's length (√3 for an unscaled node).
	EXPECT_NEAR(particle().startSize.Width, 5 * sqrtf(3.f), 1e-4);

	// 250 ms in is a quarter of the life and half of the 500 ms gravity time. The velocity is half
	// the direction plus half the gravity (0.015 − 0.025), and the size has grown by a quarter of
	// ScaleTo (2.5 and 5). The colour 0xFFC86432 (255, 200, 100, 50) keeps three quarters on its
	// way to zero: 191, 150, 75, 37.
	frame(2260);
	EXPECT_NEAR(particle().vector.Y, 0.5f * 0.03f + 0.5f * -0.05f, 1e-6);
	EXPECT_NEAR(particle().size.Width, 5 * sqrtf(3.f) + 10 * 0.25f, 1e-4);
	EXPECT_NEAR(particle().size.Height, 5 * sqrtf(3.f) + 20 * 0.25f, 1e-4);
	EXPECT_TRUE(nearColour(particle().color, 191, 150, 75, 37));

	// 750 ms in, past the gravity time, the velocity is the gravity force alone, and a quarter of
	// the colour remains: 63, 50, 25, 12.
	frame(2760);
	EXPECT_NEAR(particle().vector.Y, -0.05f, 1e-6);
	EXPECT_NEAR(particle().size.Width, 5 * sqrtf(3.f) + 10 * 0.75f, 1e-4);
	EXPECT_TRUE(nearColour(particle().color, 63, 50, 25, 12));
}

TEST_F(ParticleSystem, ParticlesStayInTheWorldWhenTheNodeMoves)
{
	setRate(10);
	// A zero direction leaves the particles where they were emitted, at the node's starting point,
	// the origin.
	Node->getSettings().Direction = core::vector3df(0, 0, 0);
	frame(1000);
	frame(2000);
	ASSERT_EQ(count(), 10u);
	Node->setPosition(core::vector3df(50, 0, 0));
	// One frame after the move, particle 0 keeps its world position rather than following the
	// node.
	frame(2100);
	EXPECT_EQ(Node->getParticle(0).pos, core::vector3df(0, 0, 0));
	// The box, in the node's space, holds the particles left behind.
	EXPECT_LE(Node->getBoundingBox().MinEdge.X, -50.f);
}

TEST_F(ParticleSystem, AttributesAreClampedWhileThePayloadKeepsWhatWasStored)
{
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	// A fresh node with default settings writes none of these three attributes.
	Node->serializeAttributes(attributes);
	EXPECT_FALSE(attributes->existsAttribute("FadeTime"));
	EXPECT_FALSE(attributes->existsAttribute("GravityForce"));
	EXPECT_FALSE(attributes->existsAttribute("ScaleToX"));
	// Each value below is outside what the attribute reader takes: a zero direction, more
	// particles or a higher rate than allowed, a zero life and an alpha above 255.
	attributes->setAttribute("Direction", core::vector3df(0, 0, 0));
	attributes->setAttribute("MaxParticles", 20000);
	attributes->setAttribute("MinParticlesPerSecond", 900);
	attributes->setAttribute("MaxParticlesPerSecond", 5000);
	attributes->setAttribute("MaxLifeTime", 0);
	attributes->setAttribute("FadeOut", true);
	attributes->addInt("FadeTargetAlpha", 300);
	Node->deserializeAttributes(attributes);
	attributes->drop();

	const SVeskParticleSettings& s = Node->getSettings();
	// The zero direction is refused and the default stays. MaxParticlesPerSecond 5000 is cut to
	// 1000, and MinParticlesPerSecond 900 already lies within that.
	EXPECT_EQ(s.Direction, core::vector3df(0, 0.03f, 0));
	EXPECT_EQ(s.MaxParticles, SVeskParticleSettings::MAX_PARTICLES_LIMIT);
	EXPECT_EQ(s.MaxParticlesPerSecond, 1000);
	EXPECT_EQ(s.MinParticlesPerSecond, 900);
	// A life of 0 becomes 1, and the minimum, still 100000 from remake, is brought down to that
	// maximum.
	EXPECT_EQ(s.MaxLifeTime, 1);
	EXPECT_EQ(s.MinLifeTime, 1);
	// 300 is clamped to 255.
	EXPECT_EQ(s.FadeTargetColor.getAlpha(), 255u);
}

TEST_F(ParticleSystem, ThePayloadRoundTripsAndHostileValuesStayWithinTheLimits)
{
	SVeskParticleSettings& s = Node->getSettings();
	// These are values the attribute path would refuse or clamp: a zero direction, a count far
	// past the limit, a minimum rate above a negative maximum, and a minimum life above a negative
	// maximum.
	s.Direction = core::vector3df(0, 0, 0);
	s.Gravity = true;
	s.GravityForce = core::vector3df(1, 2, 3);
	s.ChangeScale = true;
	s.ScaleToY = 7;
	s.MaxParticles = 2000000000;
	s.MinParticlesPerSecond = 1000000;
	s.MaxParticlesPerSecond = -5;
	s.MinLifeTime = 5000;
	s.MaxLifeTime = -1;

	// A second node with no parent and ID 6, owned by this test until the drop at the end.
	scene::ISceneNode* copy = createVeskSceneNode(VESK_NODE_PARTICLE_SYSTEM, 0, SceneManager, 6, core::vector3df(0, 0, 0), 0);
	CVeskParticleSystemSceneNode* read = static_cast<CVeskParticleSystemSceneNode*>(copy);
	// The payload gives back the stored values as they were, unclamped.
	EXPECT_TRUE(hxtest::readFramedPayload(Device, read, hxtest::framedPayload(Node)));
	EXPECT_EQ(read->getSettings().Direction, core::vector3df(0, 0, 0));
	EXPECT_EQ(read->getSettings().GravityForce, core::vector3df(1, 2, 3));
	EXPECT_EQ(read->getSettings().ScaleToY, 7.f);
	EXPECT_EQ(read->getSettings().MaxParticles, 2000000000);

	// Added to the root so registration runs as it does for a node in the scene; the root takes
	// its own reference.
	SceneManager->getRootSceneNode()->addChild(read);
	read->OnAnimate(1000);
	read->OnRegisterSceneNode();
	// Sixty seconds after the first frame, the count is held at the limit rather than at the
	// stored 2000000000.
	read->OnAnimate(61000);
	read->OnRegisterSceneNode();
	EXPECT_EQ(read->getParticleCount(), u32(SVeskParticleSettings::MAX_PARTICLES_LIMIT));

	// A rate so high that a minute's due particles exceed any count.
	read->getSettings().MinParticlesPerSecond = read->getSettings().MaxParticlesPerSecond = 2000000000;
	// Lives of 1000000 ms keep the newly emitted particles alive, so the limit, not deaths, bounds
	// the count.
	read->getSettings().MinLifeTime = read->getSettings().MaxLifeTime = 1000000;
	// Two more minutes, each 60000 ms after the last.
	for (u32 now : { 121000u, 181000u })
	{
		read->OnAnimate(now);
		read->OnRegisterSceneNode();
	}
	EXPECT_EQ(read->getParticleCount(), u32(SVeskParticleSettings::MAX_PARTICLES_LIMIT));
	copy->drop();
}

TEST_F(ParticleSystem, TheDeadLeaveAndTheLivingKeepTheirOrder)
{
	// Lives range between 300 and 2000 ms, so a later particle can die before an earlier one.
	setRate(40);
	Node->getSettings().MinLifeTime = 300;
	Node->getSettings().MaxLifeTime = 2000;
	frame(1000);
	u32 most = 0;
	for (u32 t = 1016; t < 8000; t += 16)
	{
		frame(t);
		most = core::max_(most, count());
		for (u32 i = 0; i < count(); ++i)
		{
			// After each frame, no listed particle has passed its end, and start times never
			// decrease with index: removing the dead keeps the rest in order.
			ASSERT_GE(Node->getParticle(i).endTime, t) << i << " at " << t;
			if (i)
				ASSERT_GE(Node->getParticle(i).startTime, Node->getParticle(i - 1).startTime) << i << " at " << t;
		}
	}
	// About 40 a second for a little over a second each on average.
	EXPECT_GT(most, 30u);
	// At 40 a second and an average life near 1150 ms, about 46 are alive at once; 30 and 90 leave
	// room for the spread of lives.
	EXPECT_LT(most, 90u);
}

TEST(ParticleColourFade, FadesExactlyAsTheEnginesInterpolation)
{
	// The fractions include values below 0 and above 1, and values just either side of 0.5.
	const u32 others[] = { 0, 1, 2, 63, 64, 127, 128, 129, 191, 254, 255 };
	const f32 fractions[] = { -0.5f, 0.f, 0.001f, 0.1f, 0.25f, 1.f / 3.f, 0.4999f, 0.5f, 0.5001f, 0.7f, 0.999f, 1.f, 1.5f };
	// 256 starts by 11 others by 13 fractions make 36608 comparisons, stopping at the first
	// mismatch.
	for (u32 start = 0; start < 256; ++start)
		for (u32 other : others)
			for (f32 d : fractions)
			{
				// Each channel is built from start and other in a different way, so the channels
				// run through different values.
				const video::SColor from(start, other, 255 - start, (start * 7) & 255);
				const video::SColor to(other, start, (other * 5) & 255, 255 - other);
				// The target goes in as floats, one per channel, in the order alpha, red, green,
				// blue.
				const f32 target[4] = { f32(to.getAlpha()), f32(to.getRed()), f32(to.getGreen()), f32(to.getBlue()) };
				ASSERT_EQ(fadeVeskColour(from, target, d).color, from.getInterpolated(to, d).color)
					<< std::hex << from.color << " to " << to.color << " at " << d;
			}
}

TEST_F(ParticleSystem, OnlyParticlesDrawnWithoutBrighteningCarryTheirWholeColour)
{
	// The alpha channel and additive types draw four times texture × colour; fading particles of
	// the alpha channel type are drawn with the type that combines texture and vertex alpha,
	// which draws texture × colour.
	struct SCase
	{
		video::E_MATERIAL_TYPE Type;
		bool FadeOut;
		u32 Colour;
	};
	const SCase cases[] = {
		{ video::EMT_TRANSPARENT_ALPHA_CHANNEL, true, 0xC8FF8007 },
		{ video::EMT_TRANSPARENT_ALPHA_CHANNEL, false, 0xC83F2001 },
		{ video::EMT_TRANSPARENT_ADD_COLOR, true, 0xC83F2001 },
	};
	// Drawing needs an active camera; the root keeps it alive after the creation reference is
	// dropped.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1,
		core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
	SceneManager->setActiveCamera(camera);
	camera->drop();
	CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
	for (const SCase& c : cases)
	{
		setRate(100);
		SVeskParticleSettings& s = Node->getSettings();
		// 0xC8FF8007 is alpha 200 with red 255, green 128 and blue 7. A quarter of each colour
		// channel, rounded down, gives 0x3F, 0x20 and 0x01 with alpha unchanged: the 0xC83F2001 in
		// the cases.
		s.MinStartColor = s.MaxStartColor = video::SColor(0xC8FF8007);
		s.FadeOut = c.FadeOut;
		Node->getMaterial(0).MaterialType = c.Type;
		// Culling is off, so the drawn buffer does not depend on the node's box being in view.
		Node->setAutomaticCulling(scene::EAC_OFF);
		extension->drawAll(1000);
		// The first draw takes the start time; 100 ms at 100 a second then adds particles to draw.
		extension->drawAll(1100);
		const scene::SMeshBuffer* buffer = Node->getDrawnBuffer();
		ASSERT_GT(buffer->getVertexCount(), 0u);
		// Newly born: the fade has not begun.
		EXPECT_EQ(buffer->Vertices[0].Color.color, c.Colour) << "type " << c.Type << ", fading " << c.FadeOut;
		// The node's material keeps the type the test set, even when fading particles are drawn
		// with another.
		EXPECT_EQ(Node->getMaterial(0).MaterialType, c.Type);
		// Each case starts from a fresh node; the first case runs on the node SetUp made.
		remake();
	}
}

TEST_F(ParticleSystem, QuadsFaceTheCameraAsItTurnsAndCarryAQuarterOfTheColour)
{
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1,
		core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
	SceneManager->setActiveCamera(camera);
	camera->drop();
	setRate(100);
	// Same colour as the previous test; every vertex should carry its quartered form, 0xC83F2001.
	Node->getSettings().MinStartColor = Node->getSettings().MaxStartColor = video::SColor(0xC8FF8007);
	Node->setAutomaticCulling(scene::EAC_OFF);
	CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
	// The camera turns between some frames and stands still between others, while particles
	// are added every frame.
	const core::vector3df eyes[] = { core::vector3df(0, 0, -50), core::vector3df(0, 0, -50), core::vector3df(50, 10, 0),
		core::vector3df(50, 10, 0), core::vector3df(0, 0, -50) };
	// The first frame takes the start time.
	u32 time = 1000;
	extension->drawAll(time);
	u32 before = 0;
	for (const core::vector3df& eye : eyes)
	{
		camera->setPosition(eye);
		extension->drawAll(time += 100);
		// Particles are added every frame, so the vertex count must follow the count even on
		// frames where the camera stood still.
		ASSERT_GT(count(), before);
		before = count();
		// The view direction runs from camera to target; each quad's normal must point back along
		// it, towards the camera.
		core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
		view.normalize();
		const scene::SMeshBuffer* buffer = Node->getDrawnBuffer();
		// Four vertices per particle.
		ASSERT_EQ(buffer->getVertexCount(), count() * 4);
		for (u32 v = 0; v < buffer->getVertexCount(); ++v)
		{
			const video::S3DVertex& vertex = buffer->Vertices[v];
			ASSERT_TRUE(vertex.Normal.equals(-view, 1e-5f)) << v << " seen from " << eye.X;
			ASSERT_EQ(vertex.Color.color, 0xC83F2001u) << v;
		}
	}
}
