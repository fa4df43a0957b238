// Pictures of the 2D overlay drawn in the 2D pass over the 3D scene.
#include "actions/CHXActionChangeSceneNodeTexture.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "fonts/veskFonts.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace
{

// The window is SIZE x SIZE pixels, and SIZE is the row width used to read the back buffer.
const u32 SIZE = 64;
const video::SColor BLACK(255, 0, 0, 0);
const video::SColor RED(255, 255, 0, 0);
const video::SColor GREEN(255, 0, 255, 0);
const video::SColor BLUE(255, 0, 0, 255);
const video::SColor YELLOW(255, 255, 255, 0);
const video::SColor WHITE(255, 255, 255, 255);
// The names follow the indices 0, 1 and 2 that the Alignment enum takes. The trailing 0 ends the
// list for addEnum.
const c8* const ALIGNMENT_NAMES[] = { "top left", "center", "multiline", 0 };

// Fixture with an OpenGL window, a Vesk scene manager and its extension, a test cursor shared by
// all overlays, and one attribute list reused by change().
class OverlayDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		Driver = Device->getVideoDriver();
		// Text is drawn in the fonts its descriptions ask for, as in the player.
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		// The fonts are installed before the scene manager is created.
		ASSERT_TRUE(installVeskFonts(Device));
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		ASSERT_NE(Extension, nullptr);
		// Overlays are given this cursor, so a test can set the pointer's position directly,
		// without a real mouse.
		Cursor = new hxtest::CTestCursorControl();
		// Created with the driver, so texture attributes can be written and read through it.
		Attributes = Device->getFileSystem()->createEmptyAttributes(Driver);
	}

	// Each pointer is checked because SetUp may stop at a failed ASSERT. The scene manager and
	// cursor go before the device.
	void TearDown() override
	{
		if (Attributes)
			Attributes->drop();
		if (SceneManager)
			SceneManager->drop();
		if (Cursor)
			Cursor->drop();
		if (Device)
			Device->drop();
	}

	//! A red square that fills the view, 10 units in front of the camera.
	void addRedWall()
	{
		CVeskCameraSceneNode* camera = static_cast<CVeskCameraSceneNode*>(
			createVeskSceneNode(VESK_NODE_CAMERA, 0, SceneManager, -1, core::vector3df(0, 0, -10), 0));
		SceneManager->getRootSceneNode()->addChild(camera);
		camera->drop();
		camera->setTarget(core::vector3df(0, 0, 0));
		SceneManager->setActiveCamera(camera);

		// A square 50 units wide at distance 10 covers the whole view, so any pixel the overlay
		// leaves alone shows red.
		scene::SMesh* mesh = hxtest::createMesh({ hxtest::createSquare(50, RED) });

		CVeskMeshSceneNode* wall = static_cast<CVeskMeshSceneNode*>(
			createVeskSceneNode(VESK_NODE_MESH, 0, SceneManager, -1, core::vector3df(0, 0, 0), 0));
		SceneManager->getRootSceneNode()->addChild(wall);
		wall->drop();
		wall->setOwnMesh(mesh);
		mesh->drop();
	}

	CVesk2DOverlayNode* addOverlay(const std::function<void(io::IAttributes*)>& changes)
	{
		// The constructor attaches the overlay to the root. Dropping the creator's reference
		// leaves the root as its only owner, and the returned pointer is borrowed.
		CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(SceneManager->getRootSceneNode(), SceneManager, -1,
			Device->getGUIEnvironment(), Cursor);
		overlay->drop();
		change(overlay, changes);
		return overlay;
	}

	// Read-modify-write: serialising first keeps every attribute that the edit does not touch.
	// Clearing before and after stops one overlay's values leaking into the next call.
	void change(CVesk2DOverlayNode* overlay, const std::function<void(io::IAttributes*)>& change)
	{
		Attributes->clear();
		overlay->serializeAttributes(Attributes);
		change(Attributes);
		overlay->deserializeAttributes(Attributes);
		Attributes->clear();
	}

	//! A change of the position mode keeps the overlay in place; the pixels follow in a second step.
	void placeInPixels(CVesk2DOverlayNode* overlay, s32 x, s32 y, s32 width, s32 height)
	{
		change(overlay, [](io::IAttributes* a) { a->setAttribute("Position Mode", "absolute (pixels)"); });
		// The [=] copies the four integers into the lambda, which change() runs before this
		// function returns.
		change(overlay, [=](io::IAttributes* a) {
			a->setAttribute("Pos X (pixels)", x);
			a->setAttribute("Pos Y (pixels)", y);
			a->setAttribute("Width (pixels)", width);
			a->setAttribute("Height (pixels)", height);
		});
	}

	video::ITexture* addTexture(const char* name, u32 width, u32 height, const std::function<video::SColor(u32, u32)>& color)
	{
		video::IImage* image = Driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
		// color(x, y) gives each texel's colour, so a test can build a pattern such as a
		// checkerboard.
		for (u32 y = 0; y < height; ++y)
			for (u32 x = 0; x < width; ++x)
				image->setPixel(x, y, color(x, y));
		// The image is dropped once the driver has made the texture from it.
		video::ITexture* texture = Driver->addTexture(name, image);
		image->drop();
		return texture;
	}

	void drawFrame()
	{
		// Clears to black and draws, but leaves the frame open so the back buffer can still be
		// read until endFrame.
		Driver->beginScene(true, true, BLACK);
		Extension->drawAll(Device->getTimer()->getTime());
	}

	void endFrame() { Driver->endScene(); }

	video::SColor pixel(s32 x, s32 y) const { return hxtest::readBackBufferPixel(x, y, SIZE); }

	//! Pixels of the back buffer inside area whose colour matches test.
	std::vector<core::position2di> pixelsWhere(const core::rect<s32>& area, const std::function<bool(video::SColor)>& test)
	{
		// The buffer holds 4 bytes per pixel, starting with red, green and blue. Pixel (1, 2)
		// starts at byte (2 * 64 + 1) * 4 = 516. The area's lower-right corner is exclusive, and
		// alpha is ignored.
		const std::vector<u8> rows = hxtest::readBackBuffer(SIZE, SIZE);
		std::vector<core::position2di> found;
		for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
			for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x)
			{
				const u8* p = &rows[(y * SIZE + x) * 4];
				if (test(video::SColor(255, p[0], p[1], p[2])))
					found.push_back(core::position2di(x, y));
			}
		return found;
	}

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
	// Owned by the fixture and dropped in TearDown. The overlays only borrow it.
	hxtest::CTestCursorControl* Cursor = nullptr;
	io::IAttributes* Attributes = nullptr;
};

// Allows 8 levels per channel, which leaves room for blending and filtering. For example, 255
// against 248 still matches.
bool near(video::SColor a, video::SColor b, u32 tolerance = 8)
{
	auto close = [tolerance](u32 x, u32 y) { return (x > y ? x - y : y - x) <= tolerance; };
	return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
}

::testing::AssertionResult colorIs(video::SColor actual, video::SColor expected)
{
	if (near(actual, expected))
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "colour (" << actual.getRed() << ", " << actual.getGreen() << ", "
		<< actual.getBlue() << "), expected (" << expected.getRed() << ", " << expected.getGreen() << ", "
		<< expected.getBlue() << ")";
}

// Text pixels are found by this test. Red wall, green backgrounds and black clearing all fail it.
bool isWhite(video::SColor c)
{
	return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

} // end anonymous namespace

TEST_F(OverlayDrawing, BackgroundAndTextLieOverTheScene)
{
	addRedWall();
	CVesk2DOverlayNode* overlay = addOverlay([](io::IAttributes* a) {
		a->setAttribute("Background Color", GREEN);
		a->setAttribute("Alpha", 255);
		a->setAttribute("Draw Text", true);
		a->addString("Text", "HX");
		a->addColor("TextColor", WHITE);
	});
	placeInPixels(overlay, 8, 8, 40, 20);
	// The lower-right corner is x + width and y + height: 8 + 40 = 48 and 8 + 20 = 28.
	ASSERT_EQ(overlay->getScreenRect(true), core::rect<s32>(8, 8, 48, 28));

	drawFrame();
	// (9, 9) and (47, 27) lie just inside the rectangle. (7, 7) and (50, 50) lie outside it and
	// show the wall.
	EXPECT_TRUE(colorIs(pixel(9, 9), GREEN));
	EXPECT_TRUE(colorIs(pixel(47, 27), GREEN));
	EXPECT_TRUE(colorIs(pixel(50, 50), RED));
	EXPECT_TRUE(colorIs(pixel(7, 7), RED));
	// All white pixels must lie inside the overlay, and at least one must exist.
	const std::vector<core::position2di> text = pixelsWhere(core::rect<s32>(0, 0, SIZE, SIZE), isWhite);
	EXPECT_FALSE(text.empty());
	for (const core::position2di& p : text)
		EXPECT_TRUE(core::rect<s32>(8, 8, 48, 28).isPointInside(p)) << p.X << "," << p.Y;
	endFrame();

	// Hidden, it is not drawn.
	overlay->setVisible(false);
	drawFrame();
	// Once the overlay is hidden, the wall shows through at the pixel that was green.
	EXPECT_TRUE(colorIs(pixel(9, 9), RED));
	endFrame();
}

TEST_F(OverlayDrawing, HoverColourShowsWhileTheCursorIsOverTheOverlay)
{
	addRedWall();
	// On a 64-pixel window, 10% of 64 and 50% of 64 give the (6, 6)-(38, 38) rectangle.
	addOverlay([](io::IAttributes* a) {
		a->setAttribute("Pos X (percent)", 10.f);
		a->setAttribute("Pos Y (percent)", 10.f);
		a->setAttribute("Width (percent)", 50.f);
		a->setAttribute("Height (percent)", 50.f);
		a->setAttribute("Draw Background", false);
		a->setAttribute("OnHover Animate", true);
		a->addBool("OnHover Set BackgroundColor", true);
		a->addColor("OnHover BackgroundColor", BLUE);
	});
	struct SCase
	{
		f32 CursorX, CursorY;
		video::SColor Inside;
	};
	// The rectangle is (6, 6)-(38, 38); its edges count as inside.
	const SCase cases[] = { { 0.3f, 0.3f, BLUE }, { 0.9f, 0.3f, RED }, { 38.f / 64.f, 6.f / 64.f, BLUE },
		{ 39.f / 64.f, 0.3f, RED } };
	// The cursor position is relative to the window. 0.3 is 19.2 pixels, inside; 0.9 is 57.6,
	// outside. 38 / 64 lands on the right edge, and 39 / 64 lands one pixel past it.
	for (const SCase& c : cases)
	{
		Cursor->setPosition(c.CursorX, c.CursorY);
		drawFrame();
		// The hover colour keeps its alpha (the background's, 0x80), so it is blended.
		const video::SColor seen = pixel(20, 20);
		endFrame();
		const bool hovered = c.Inside == BLUE;
		// Blue blended over the red wall lowers red and raises blue, but only while the cursor is
		// inside.
		EXPECT_EQ(seen.getBlue() > 100, hovered) << c.CursorX << "," << c.CursorY;
		EXPECT_EQ(seen.getRed() < 200, hovered) << c.CursorX << "," << c.CursorY;
	}
}

TEST_F(OverlayDrawing, ImageIsFilteredOnlyWhenSmooth)
{
	// A 2 x 2 checkerboard: black where x + y is even, white where it is odd.
	video::ITexture* checker = addTexture("checker", 2, 2, [](u32 x, u32 y) { return (x + y) % 2 ? WHITE : BLACK; });
	for (bool sharp : { true, false })
	{
		CVesk2DOverlayNode* overlay = addOverlay([](io::IAttributes* a) { a->setAttribute("Draw Background", false); });
		overlay->setImage(checker);
		// Stretched to 32 x 32, each texel covers 16 x 16 pixels.
		placeInPixels(overlay, 0, 0, 32, 32);
		change(overlay, [sharp](io::IAttributes* a) { a->setAttribute("Sharp Image", sharp); });

		drawFrame();
		const std::vector<core::position2di> grey = pixelsWhere(core::rect<s32>(0, 0, 32, 32),
			[](video::SColor c) { return c.getRed() > 40 && c.getRed() < 215; });
		// (8, 8) and (24, 8) are the centres of the black and white texels, so they keep their
		// colour whether or not filtering is on.
		EXPECT_LT(pixel(8, 8).getRed(), 64u) << sharp;
		EXPECT_GT(pixel(24, 8).getRed(), 191u) << sharp;
		endFrame();
		// Grey pixels, with red strictly between 40 and 215, appear only where smooth filtering
		// blends texels.
		EXPECT_EQ(grey.empty(), sharp) << grey.size();
		// Removing the overlay frees it, as the root held its only reference. The next case's
		// overlay is then drawn alone.
		overlay->remove();
	}
}

TEST_F(OverlayDrawing, KeptAspectRatioFillsFromTheTopLeftCorner)
{
	addRedWall();
	video::ITexture* wide = addTexture("wide", 4, 2, [](u32, u32) { return YELLOW; });
	CVesk2DOverlayNode* overlay = addOverlay([](io::IAttributes* a) { a->setAttribute("Draw Background", false); });
	overlay->setImage(wide);
	// The 4 x 2 texture keeps its 2:1 ratio in the 40 x 40 box. It fills (4, 4)-(44, 24) from the
	// top-left corner and leaves the lower half showing the wall.
	placeInPixels(overlay, 4, 4, 40, 40);
	change(overlay, [](io::IAttributes* a) { a->setAttribute("Keep Aspect Ratio", true); });

	drawFrame();
	EXPECT_TRUE(colorIs(pixel(5, 5), YELLOW));
	EXPECT_TRUE(colorIs(pixel(42, 22), YELLOW));
	// (20, 26) and (20, 40) lie below the 20-pixel-high image.
	EXPECT_TRUE(colorIs(pixel(20, 26), RED));
	EXPECT_TRUE(colorIs(pixel(20, 40), RED));
	endFrame();
}

TEST_F(OverlayDrawing, InASmallerViewportRectangleAndTextLandOnItsPixels)
{
	addOverlay([](io::IAttributes* a) {
		a->setAttribute("Pos X (percent)", 50.f);
		a->setAttribute("Pos Y (percent)", 0.f);
		a->setAttribute("Width (percent)", 50.f);
		a->setAttribute("Height (percent)", 100.f);
		a->setAttribute("Background Color", GREEN);
		a->setAttribute("Alpha", 255);
	});
	CVesk2DOverlayNode* label = addOverlay([](io::IAttributes* a) {
		a->setAttribute("Draw Background", false);
		a->setAttribute("Draw Text", true);
		a->addString("Text", "W");
		a->addEnum("Alignment", 0, ALIGNMENT_NAMES);
	});
	placeInPixels(label, 4, 30, 12, 20);

	Driver->beginScene(true, true, BLACK);
	// Set after beginScene, so drawAll lays overlays out in a viewport 32 pixels wide starting at
	// screen x = 32.
	Driver->setViewPort(core::rect<s32>(32, 0, 64, 64));
	Extension->drawAll(Device->getTimer()->getTime());
	EXPECT_EQ(label->getScreenRect(false), core::rect<s32>(4, 30, 16, 50));
	// The two forms of the label's rectangle are expected to differ: (4, 30)-(16, 50) and (8,
	// 30)-(32, 50).
	EXPECT_EQ(label->getScreenRect(true), core::rect<s32>(8, 30, 32, 50));
	// The green panel covers viewport x 16 to 32, which is screen x 48 to 64. Screen x 40 is
	// inside the viewport but left at the clear colour.
	EXPECT_TRUE(colorIs(pixel(40, 10), BLACK));
	EXPECT_TRUE(colorIs(pixel(49, 10), GREEN));
	EXPECT_TRUE(colorIs(pixel(63, 63), GREEN));
	// Viewport pixel (4, 30) is screen pixel (36, 30); the glyph keeps its own size.
	const std::vector<core::position2di> text = pixelsWhere(core::rect<s32>(0, 0, SIZE, SIZE), isWhite);
	EXPECT_FALSE(text.empty());
	for (const core::position2di& p : text)
		EXPECT_TRUE(core::rect<s32>(36, 30, 48, 50).isPointInside(p)) << p.X << "," << p.Y;
	// drawAll must leave the viewport as it found it. It is then set back to the whole window
	// before the frame ends.
	EXPECT_EQ(Driver->getViewPort(), core::rect<s32>(32, 0, 64, 64));
	Driver->setViewPort(core::rect<s32>(0, 0, SIZE, SIZE));
	endFrame();
}

TEST(OverlayPlacement, PixelAndRelativeRectanglesAtTwoWindowSizes)
{
	struct SCase
	{
		u32 Width, Height;
		core::rect<s32> Relative;
	};
	// The pixel overlay stays at (4, 4)-(20, 12); the relative one, at (0.5, 0.5) with a
	// quarter of each side, follows the window.
	const SCase cases[] = { { 64, 64, core::rect<s32>(32, 32, 48, 48) }, { 96, 48, core::rect<s32>(48, 24, 72, 36) } };
	// In the 96 x 48 window, half of 96 is 48 and a quarter is 24, giving x from 48 to 72. Half of
	// 48 is 24 and a quarter is 12, giving y from 24 to 36.
	for (const SCase& c : cases)
	{
		IrrlichtDevice* device = hxtest::createOpenGLDevice(c.Width, c.Height);
		ASSERT_NE(device, nullptr);
		video::IVideoDriver* driver = device->getVideoDriver();
		scene::ISceneManager* sceneManager = createVeskSceneManager(device);
		CVesk2DOverlayNode* inPixels = new CVesk2DOverlayNode(sceneManager->getRootSceneNode(), sceneManager, -1,
			device->getGUIEnvironment(), 0);
		inPixels->setPixelRect(4, 4, 16, 8);
		CVesk2DOverlayNode* relative = new CVesk2DOverlayNode(sceneManager->getRootSceneNode(), sceneManager, -1,
			device->getGUIEnvironment(), 0);
		relative->setRelativeRect(0.5f, 0.5f, 0.25f, 0.25f);
		io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes(driver);
		// Each overlay gets an opaque background colour through the serialise, edit, deserialise
		// round trip. The creator's reference is then dropped, leaving the root as owner.
		for (CVesk2DOverlayNode* overlay : { inPixels, relative })
		{
			attributes->clear();
			overlay->serializeAttributes(attributes);
			attributes->setAttribute("Background Color", overlay == inPixels ? BLUE : GREEN);
			attributes->setAttribute("Alpha", 255);
			overlay->deserializeAttributes(attributes);
			overlay->drop();
		}
		attributes->drop();

		driver->beginScene(true, true, BLACK);
		getSceneExtension(sceneManager)->drawAll(device->getTimer()->getTime());
		// Read before endScene, while the frame is still in the back buffer.
		const std::vector<u8> rows = hxtest::readBackBuffer(c.Width, c.Height);
		driver->endScene();
		auto at = [&](s32 x, s32 y) {
			const u8* p = &rows[(y * s32(c.Width) + x) * 4];
			return video::SColor(255, p[0], p[1], p[2]);
		};
		const core::rect<s32> blue(4, 4, 20, 12);
		for (const auto& area : { std::make_pair(blue, BLUE), std::make_pair(c.Relative, GREEN) })
		{
			const core::rect<s32>& r = area.first;
			const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
			const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
			// The corner pixel and the last pixel inside must have the area's colour. The pixels
			// one past the left, right and bottom edges must still be black.
			EXPECT_TRUE(colorIs(at(x1, y1), area.second)) << c.Width << "x" << c.Height;
			EXPECT_TRUE(colorIs(at(x2 - 1, y2 - 1), area.second)) << c.Width << "x" << c.Height;
			EXPECT_TRUE(colorIs(at(x1 - 1, y1), BLACK)) << c.Width << "x" << c.Height;
			EXPECT_TRUE(colorIs(at(x2, y2 - 1), BLACK)) << c.Width << "x" << c.Height;
			EXPECT_TRUE(colorIs(at(x2 - 1, y2), BLACK)) << c.Width << "x" << c.Height;
		}
		sceneManager->drop();
		device->drop();
	}
}

TEST_F(OverlayDrawing, TextIsLaidTopLeftCentredOrLineByLine)
{
	struct SCase
	{
		s32 Alignment;
		const c8* Text;
		s32 Left, Top; //!< of the glyphs' bounding box, at most this far from the overlay's corner
		bool Centred;
		bool TwoLines;
	};
	// For the centred case, 64 makes the distance check always pass, since no glyph lies farther
	// than 64 from the corner.
	const SCase cases[] = { { CVesk2DOverlayNode::EA_TOP_LEFT, "W", 3, 3, false, false },
		{ CVesk2DOverlayNode::EA_CENTER, "W", 64, 64, true, false },
		{ CVesk2DOverlayNode::EA_MULTILINE, "W\nW", 3, 3, false, true } };
	// Set by the top-left case, which comes before the multiline case in the list that reads it.
	s32 oneLineHeight = 0;
	for (const SCase& c : cases)
	{
		CVesk2DOverlayNode* overlay = addOverlay([&c](io::IAttributes* a) {
			a->setAttribute("Draw Background", false);
			a->setAttribute("Draw Text", true);
			a->addString("Text", c.Text);
			a->addEnum("Alignment", c.Alignment, ALIGNMENT_NAMES);
		});
		placeInPixels(overlay, 4, 4, 56, 56);
		drawFrame();
		const std::vector<core::position2di> text = pixelsWhere(core::rect<s32>(0, 0, SIZE, SIZE), isWhite);
		endFrame();
		overlay->remove();
		ASSERT_FALSE(text.empty()) << c.Alignment;
		// The box starts as the first white pixel and grows to enclose every other one.
		core::rect<s32> box(text[0], text[0]);
		for (const core::position2di& p : text)
			box.addInternalPoint(p);
		// Subtracting 4 measures from the overlay's corner at (4, 4).
		EXPECT_LE(box.UpperLeftCorner.X - 4, c.Left) << c.Alignment;
		EXPECT_LE(box.UpperLeftCorner.Y - 4, c.Top) << c.Alignment;
		if (c.Centred)
		{
			// The overlay spans (4, 4)-(60, 60), so its centre is 32 on both axes.
			EXPECT_NEAR(box.getCenter().X, 32, 2) << c.Alignment;
			EXPECT_NEAR(box.getCenter().Y, 32, 2) << c.Alignment;
		}
		if (c.Alignment == CVesk2DOverlayNode::EA_TOP_LEFT)
			oneLineHeight = box.getHeight();
		if (c.TwoLines)
			EXPECT_GT(box.getHeight(), oneLineHeight * 3 / 2) << "the second line lies below the first";
	}
}

TEST_F(OverlayDrawing, TextureActionGivesTheOverlayItsImage)
{
	addRedWall();
	CVesk2DOverlayNode* overlay = addOverlay([](io::IAttributes* a) { a->setAttribute("Draw Background", false); });
	// ID 5 is what the action's Target.NodeId looks up.
	overlay->setID(5);
	placeInPixels(overlay, 8, 8, 32, 32);
	CHXActionChangeSceneNodeTexture* action = new CHXActionChangeSceneNodeTexture();
	action->Target.NodeId = 5;
	action->setTexture(addTexture("picture", 2, 2, [](u32, u32) { return YELLOW; }));

	drawFrame();
	// With no background and no image, the overlay draws nothing, so the wall shows.
	EXPECT_TRUE(colorIs(pixel(20, 20), RED));
	endFrame();
	// The action searches from the root for node 5 and gives it the texture.
	action->execute(SceneManager->getRootSceneNode(), SceneManager);
	drawFrame();
	// The image fills the overlay's 32-pixel square from (8, 8) to (40, 40). (9, 9) and (38, 38)
	// lie inside it and (41, 20) lies beyond it.
	EXPECT_TRUE(colorIs(pixel(9, 9), YELLOW));
	EXPECT_TRUE(colorIs(pixel(38, 38), YELLOW));
	EXPECT_TRUE(colorIs(pixel(41, 20), RED));
	endFrame();
	// Released only after execute, as the test made the action with new.
	action->drop();
}
