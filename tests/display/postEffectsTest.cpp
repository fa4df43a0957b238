// The scene's full-screen effects, read back from the screen: each effect's arithmetic on a
// known picture, overlays left alone, the process-wide switch and the images' size.
#include "document/veskSceneManagers.h"
#include "render/CVeskPostEffects.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "render/veskSceneManager.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace irr;

namespace
{

// The window and back buffer are SIZE × SIZE, so (32, 32) is the centre; SIZE is also passed to
// readBackBufferPixel as the buffer's height.
const u32 SIZE = 64;
// The background every test starts from; its three channels differ, so each effect's arithmetic
// shows per channel: invert gives 255 − c = (55, 155, 205).
const video::SColor PICTURE(255, 200, 100, 50);

//! A rectangle drawn in the solid pass, so that it is part of the picture the effects process.
class CPictureRectangle : public scene::ISceneNode
{
public:
	// The node hangs under the root, which keeps it alive, so callers can drop their own reference
	// right after new.
	CPictureRectangle(scene::ISceneManager* sceneManager, const core::recti& rectangle, video::SColor colour)
		: ISceneNode(sceneManager->getRootSceneNode(), sceneManager, -1), Rectangle(rectangle), Colour(colour)
	{
		// Box never describes the rectangle's screen area, so culling is switched off to keep the
		// node registered every frame.
		setAutomaticCulling(scene::EAC_OFF);
	}

	void OnRegisterSceneNode() override
	{
		// The node registers in the solid pass only while visible, so the effects receive it as
		// part of the scene's picture; the base call then registers the children.
		if (IsVisible)
			registerVeskNodeForRendering(SceneManager, this, EVRP_SOLID);
		ISceneNode::OnRegisterSceneNode();
	}

	// A 2D rectangle in window pixels, so where it lands does not depend on the camera.
	void render() override { SceneManager->getVideoDriver()->draw2DRectangle(Colour, Rectangle); }

	const core::aabbox3df& getBoundingBox() const override { return Box; }

private:
	core::recti Rectangle;
	video::SColor Colour;
	core::aabbox3df Box;
};

class PostEffects : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The unavailable switch is process-wide; it is cleared here and again in TearDown so that
		// a test setting it cannot leak into the tests after it.
		setPostEffectsUnavailable(false);
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Driver = Device->getVideoDriver();
		// Without shader programs or render targets the effects cannot run at all, so the whole
		// test is skipped rather than failed.
		if (!Driver->queryFeature(video::EVDF_ARB_GLSL) || !Driver->queryFeature(video::EVDF_RENDER_TO_TARGET))
			GTEST_SKIP() << "no shader programs or render targets";
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		ASSERT_NE(Extension, nullptr);
		// The cleared background is the picture the effects work on, unless a test draws nodes
		// over it.
		Extension->getSettings().BackgroundColor = PICTURE;
	}

	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
		setPostEffectsUnavailable(false);
	}

	SVeskSceneSettings::SPostEffects& effects() { return Extension->getSettings().PostEffects; }

	// Every flag is cleared first, so each call leaves exactly the listed effects on and an empty
	// list switches all of them off; the order of the list does not matter, because Enabled is
	// indexed by effect.
	void switchOn(std::initializer_list<E_VESK_POST_EFFECT> list)
	{
		for (bool& enabled : effects().Enabled)
			enabled = false;
		for (E_VESK_POST_EFFECT effect : list)
			effects().Enabled[effect] = true;
	}

	//! Draws one frame and keeps the pixels of the given row.
	std::vector<video::SColor> drawRow(s32 y)
	{
		// The pixels are read between drawAll and endScene, while the frame just drawn is still in
		// the back buffer.
		Driver->beginScene(true, true, Extension->getSettings().BackgroundColor);
		Extension->drawAll(0);
		std::vector<video::SColor> row;
		for (u32 x = 0; x < SIZE; ++x)
			row.push_back(hxtest::readBackBufferPixel(s32(x), y, SIZE));
		Driver->endScene();
		return row;
	}

	// Draws a whole frame for a single pixel.
	video::SColor drawPixel(s32 x, s32 y) { return drawRow(y)[size_t(x)]; }

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
};

::testing::AssertionResult near(video::SColor actual, s32 red, s32 green, s32 blue, s32 tolerance = 2)
{
	// Each channel may be off by the tolerance (2 by default), which absorbs the shaders'
	// rounding; on failure both colours are printed.
	if (std::abs(s32(actual.getRed()) - red) <= tolerance && std::abs(s32(actual.getGreen()) - green) <= tolerance
		&& std::abs(s32(actual.getBlue()) - blue) <= tolerance)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "(" << actual.getRed() << ", " << actual.getGreen() << ", "
		<< actual.getBlue() << ") is not near (" << red << ", " << green << ", " << blue << ")";
}

} // end anonymous namespace

TEST_F(PostEffects, SimpleEffectsFollowTheirArithmeticOnAPlainPicture)
{
	struct SCase
	{
		const char* Name;
		std::initializer_list<E_VESK_POST_EFFECT> Effects;
		video::SColor Input;
		s32 Red, Green, Blue;
	};
	// Luminance of (200, 100, 50): 0.3 × 200 + 0.59 × 100 + 0.11 × 50 = 124.5.
	const SCase cases[] = {
		{ "invert of white", { EVPE_INVERT }, video::SColor(255, 255, 255, 255), 0, 0, 0 },
		{ "invert", { EVPE_INVERT }, PICTURE, 55, 155, 205 },
		{ "black and white", { EVPE_BLACK_AND_WHITE }, PICTURE, 124, 124, 124 },
		{ "black and white, then red", { EVPE_BLACK_AND_WHITE, EVPE_COLORIZE }, PICTURE, 124, 0, 0 },
		{ "nothing", {}, PICTURE, 200, 100, 50 },
	};
	// Each case sets its own input and effects, and draws a fresh frame.
	for (const SCase& c : cases)
	{
		Extension->getSettings().BackgroundColor = c.Input;
		switchOn(c.Effects);
		// Luminance 124.5 lands on 124 or 125 after rounding, and both are within the tolerance of
		// 124.
		EXPECT_TRUE(near(drawPixel(32, 32), c.Red, c.Green, c.Blue)) << c.Name;
	}
}

TEST_F(PostEffects, VignetteKeepsTheCentreAndDarkensTheCornersToTheRestOfItsIntensity)
{
	switchOn({ EVPE_VIGNETTE });
	// At 0.8 a corner keeps 0.2 of its colour: (200, 100, 50) becomes (40, 20, 10).
	effects().VignetteIntensity = 0.8f;
	// Two separate frames; a row is read from each one.
	const std::vector<video::SColor> top = drawRow(0);
	const std::vector<video::SColor> middle = drawRow(32);
	// At the centre d = 1; in a corner e1² + e2² ≥ 2, so d = 0 and 1 − 0.8 of the colour stays.
	EXPECT_TRUE(near(middle[32], 200, 100, 50));
	EXPECT_TRUE(near(top[0], 40, 20, 10));
	EXPECT_TRUE(near(top[SIZE - 1], 40, 20, 10));
}

TEST_F(PostEffects, BlurSpreadsAnEdgeOverEightTexelsAndItsIterationsAreClamped)
{
	// Black on the left and white from x = 32 on, so the blur's edge lies at the centre of the
	// row.
	Extension->getSettings().BackgroundColor = video::SColor(255, 0, 0, 0);
	(new CPictureRectangle(SceneManager, core::recti(32, 0, 64, 64), video::SColor(255, 255, 255, 255)))->drop();
	switchOn({ EVPE_BLUR });

	// One pass: the horizontal step averages texels x − 4 … x + 3; the vertical step samples half
	// a texel to the right, averaging that with the next column.
	auto source = [](s32 x) { return core::clamp(x, 0, s32(SIZE) - 1) >= 32 ? 255.f : 0.f; };
	// Clamping the source's x reproduces the edge texels repeating past the border.
	auto horizontal = [&](s32 x)
	{
		f32 sum = 0;
		for (s32 i = x - 4; i <= x + 3; ++i)
			sum += source(i);
		return sum / 8;
	};
	// An iteration count of 0 is expected to give the same row as 1.
	for (s32 iterations : { 0, 1 })
	{
		effects().BlurIterations = iterations;
		const std::vector<video::SColor> row = drawRow(32);
		for (s32 x = 24; x < 42; ++x)
		{
			// For example, at x = 30: horizontal(30) covers 26 … 33 with two white texels, 63.75;
			// horizontal(31) has three, 95.6; their mean 79.7 rounds to 80.
			const s32 expected = s32((horizontal(x) + horizontal(x + 1)) / 2 + 0.5f);
			EXPECT_TRUE(near(row[size_t(x)], expected, expected, expected, 3)) << "x " << x << ", iterations " << iterations;
		}
	}

	// More passes spread the edge further; 500 is taken as 100.
	effects().BlurIterations = 100;
	const std::vector<video::SColor> hundred = drawRow(32);
	effects().BlurIterations = 500;
	const std::vector<video::SColor> fiveHundred = drawRow(32);
	// After 100 passes, 16 texels left of the edge are no longer black.
	EXPECT_GT(hundred[16].getRed(), 10u);
	// 500 passes give the same row as 100, within 1.
	for (s32 x : { 8, 16, 24, 40, 48 })
		EXPECT_TRUE(near(fiveHundred[size_t(x)], hundred[x].getRed(), hundred[x].getGreen(), hundred[x].getBlue(), 1)) << x;
}

TEST_F(PostEffects, BloomAddsTheBlurredBrightPartsToThePicture)
{
	// Grey at 40 with a white square over 24 … 39 on both axes; row 32 crosses it.
	Extension->getSettings().BackgroundColor = video::SColor(255, 40, 40, 40);
	(new CPictureRectangle(SceneManager, core::recti(24, 24, 40, 40), video::SColor(255, 255, 255, 255)))->drop();
	switchOn({});
	const std::vector<video::SColor> plain = drawRow(32);
	switchOn({ EVPE_BLOOM });
	const std::vector<video::SColor> bloomed = drawRow(32);
	// The light keeps its colour and glows around, less with distance.
	EXPECT_TRUE(near(bloomed[32], 255, 255, 255));
	// Three pixels left of the square the glow adds more than 10, and it is brighter there than
	// far away at x = 2.
	EXPECT_GT(bloomed[21].getRed(), plain[21].getRed() + 10);
	EXPECT_GT(bloomed[21].getRed(), bloomed[2].getRed());
	EXPECT_GE(bloomed[2].getRed(), plain[2].getRed());
}

TEST_F(PostEffects, BloomTakesOnlyWhatIsBrighterThanItsClampedThreshold)
{
	// Luminance 20 / 255 ≈ 0.08: above a threshold of 0.05, which is taken as 0.1.
	Extension->getSettings().BackgroundColor = video::SColor(255, 20, 20, 20);
	switchOn({ EVPE_BLOOM });
	effects().BloomTreshold = 0.05f;
	// 0.05 is raised to 0.1, above the picture's 0.08, so nothing glows and 20 stays.
	EXPECT_TRUE(near(drawPixel(32, 32), 20, 20, 20));
	effects().BloomTreshold = 0.7f;
	Extension->getSettings().BackgroundColor = video::SColor(255, 100, 100, 100);
	// 100 / 255 ≈ 0.39 is below 0.7, so the picture is unchanged.
	EXPECT_TRUE(near(drawPixel(32, 32), 100, 100, 100));
	// The engine's additive material adds the glow g as g + c × (1 − g).
	effects().BloomTreshold = 0.2f;
	// 161 matches a glow equal to the picture's own 100: 100 + 100 × (1 − 100 / 255) ≈ 160.8.
	EXPECT_TRUE(near(drawPixel(32, 32), 161, 161, 161, 3));
}

TEST_F(PostEffects, OverlaysAreDrawnOverTheEffectsUnchanged)
{
	const video::SColor panelColour(255, 30, 160, 90);
	// A panel is an overlay, so it is drawn after the effects and keeps its colour.
	hxtest::addPanel(SceneManager, "panel", 0, panelColour);
	switchOn({ EVPE_INVERT });
	const std::vector<video::SColor> row = drawRow(20);
	// x = 40 on row 20 lies on the panel; x = 5 lies left of it and shows the inverted background.
	EXPECT_TRUE(near(row[40], 30, 160, 90));
	EXPECT_TRUE(near(row[5], 55, 155, 205));
}

TEST_F(PostEffects, TheProcessWideSwitchLeavesEveryEffectOffAndMakesNoImage)
{
	setPostEffectsUnavailable(true);
	// Every effect is asked for, yet the switch must override all of them.
	for (bool& enabled : effects().Enabled)
		enabled = true;
	EXPECT_TRUE(near(drawPixel(32, 32), 200, 100, 50));
	// Target 0 is looked up by its name; no render target may exist once the frame is drawn.
	EXPECT_EQ(Driver->findTexture(CVeskPostEffects::getTargetName(0)), nullptr);
}

TEST_F(PostEffects, WithoutEffectsNoImageIsMade)
{
	// A frame with all effects off must not create target 0.
	drawPixel(0, 0);
	EXPECT_EQ(Driver->findTexture(CVeskPostEffects::getTargetName(0)), nullptr);
}

TEST_F(PostEffects, TheImagesFollowTheWindowSize)
{
	switchOn({ EVPE_INVERT });
	drawPixel(0, 0);
	video::ITexture* image = Driver->findTexture(CVeskPostEffects::getTargetName(0));
	ASSERT_NE(image, nullptr);
	// The first frame with an effect creates target 0 at the window's size.
	EXPECT_EQ(image->getSize(), core::dimension2du(SIZE, SIZE));

	const core::dimension2du resized(48, 40);
	// After a resize, the next frame makes targets 0 and 1 again at the new size.
	Driver->OnResize(resized);
	drawPixel(0, 0);
	image = Driver->findTexture(CVeskPostEffects::getTargetName(0));
	ASSERT_NE(image, nullptr);
	EXPECT_EQ(image->getSize(), resized);
	EXPECT_EQ(Driver->findTexture(CVeskPostEffects::getTargetName(1))->getSize(), resized);
}
