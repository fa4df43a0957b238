// What scripts draw, read back from the OpenGL back buffer of a real player: 2D drawing in
// frame functions, shader materials whose constants a script sets, render targets, the split
// screen and screenshots. The scene: a red square seen by camera "left", a green one seen by
// camera "right", and a white "screen" square seen by camera "middle", which is active.
#include "player/CPlayer.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/IScriptEngine.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace irr;

namespace
{

const s32 WIDTH = 160;
const s32 HEIGHT = 120;

//! A square facing −z of half-size 20 whose texture spans it, unlit, one vertex colour.
void addSquare(scene::ISceneManager* manager, const c8* name, f32 x, video::SColor colour)
{
	scene::SMeshBuffer* buffer = hxtest::createSquare(20.f, colour);
	const f32 uv[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
	for (u32 i = 0; i < 4; ++i)
		buffer->Vertices[i].TCoords.set(uv[i][0], uv[i][1]);
	scene::SMesh* mesh = hxtest::createMesh({ buffer });
	CVeskMeshSceneNode* node = new CVeskMeshSceneNode(manager->getRootSceneNode(), manager, -1, core::vector3df(x, 0, 0));
	node->setOwnMesh(mesh);
	node->setName(name);
	mesh->drop();
	node->drop();
}

class ScriptDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Player = hxtest::startOpenGLPlayer(hxtest::publishTwoScenes(Folder), WIDTH, HEIGHT);
		ASSERT_NE(Player->getDevice(), nullptr) << "no OpenGL device; run under tests/support/with-display.sh";
		Forwarder.Player = Player;
		Player->getDevice()->setEventReceiver(&Forwarder);
		Player->getDevice()->getLogger()->setLogLevel(ELL_INFORMATION);
		scene::ISceneManager* manager = Player->getCurrentSceneManager();
		addSquare(manager, "red", -100, video::SColor(0xFFFF0000));
		addSquare(manager, "green", 100, video::SColor(0xFF00FF00));
		addSquare(manager, "screen", 0, video::SColor(0xFFFFFFFF));
		for (const auto& camera : { std::make_pair("left", -100.f), std::make_pair("right", 100.f), std::make_pair("middle", 0.f) })
		{
			CVeskCameraSceneNode* node = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, -1,
				core::vector3df(camera.second, 0, -40), core::vector3df(camera.second, 0, 0));
			node->setName(camera.first);
			node->drop();
		}
		manager->setActiveCamera(static_cast<scene::ICameraSceneNode*>(manager->getSceneNodeFromName("middle")));
		Engine = Player->getScriptEngine();
		Engine->registerFunction(&readPixel, "hxpTestPixel");
		Engine->executeCode("function node(name) { return hxpGetSceneNodeFromName(name); }");
		Forwarder.Lines.clear();
	}
	void TearDown() override
	{
		if (Player && Player->getDevice())
			Player->getDevice()->setEventReceiver(Player);
		delete Player;
	}

	//! hxpTestPixel (x, y): the back buffer's pixel as "r,g,b".
	static s32 readPixel(IScriptEngine* engine)
	{
		io::IAttributes* arguments = engine->getParameters();
		const video::SColor c = hxtest::readBackBufferPixel(arguments->getAttributeAsInt(0), arguments->getAttributeAsInt(1), HEIGHT);
		arguments->drop();
		engine->setReturnValue((std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," + std::to_string(c.getBlue())).c_str());
		return 0;
	}

	//! Draws a frame whose last frame function reads the pixels at the points, "x,y" each.
	std::string framePixels(const std::string& points)
	{
		Engine->executeCode(("function readBack() { hxpUnregisterOnFrameEvent(readBack); var p = [" + points
			+ "]; read = []; for (var i = 0; i < p.length; i += 2) read.push(hxpTestPixel(p[i], p[i + 1])); }\n"
			  "var read = 'not drawn'; hxpRegisterOnFrameEvent(readBack);").c_str());
		Player->drawFrame();
		return hxtest::scriptValue(Player, "read.join(' ')");
	}

	hxtest::TempFolder Folder;
	CPlayer* Player = nullptr;
	IScriptEngine* Engine = nullptr;
	struct CForwarder : public hxtest::LogLines
	{
		bool OnEvent(const SEvent& event) override
		{
			hxtest::LogLines::OnEvent(event);
			return Player->OnEvent(event);
		}
		CPlayer* Player = 0;
	} Forwarder;
};

} // end anonymous namespace

TEST_F(ScriptDrawing, TheScreenSquareFillsTheMiddleCamerasView)
{
	EXPECT_EQ(framePixels("80, 60, 2, 2"), "255,255,255 65,65,65");
}

TEST_F(ScriptDrawing, RectanglesAndImagesAreDrawnOnlyByFrameFunctions)
{
	// A texture whose left half is clear and right half blue, as a file.
	video::IVideoDriver* driver = Player->getDevice()->getVideoDriver();
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 8));
	for (u32 y = 0; y < 8; ++y)
		for (u32 x = 0; x < 8; ++x)
			image->setPixel(x, y, x < 4 ? video::SColor(0, 255, 0, 0) : video::SColor(255, 0, 0, 255));
	const std::string picture = Folder.file("half.png");
	ASSERT_TRUE(driver->writeImageToFile(image, picture.c_str()));
	image->drop();

	// Outside the frame functions, even inside a frame, nothing is drawn.
	driver->beginScene(true, true, video::SColor(0xFF000000));
	Engine->executeCode("hxpDrawColoredRectangle(0xFFFFFF00, 0, 0, 40, 40);");
	EXPECT_EQ(hxtest::readBackBufferPixel(20, 20, HEIGHT).color & 0xFFFFFF, 0u);
	driver->endScene();

	Engine->executeCode(("var picture = '" + picture + "';\n"
		"hxpRegisterOnFrameEvent(function() {\n"
		"  hxpDrawColoredRectangle(0xFFFF8040, 0, 0, 40, 40);\n"
		"  hxpDrawColoredRectangle(0x7F0000FF, 0, 0, 40, 40, 1);\n"
		"  hxpDrawTextureRectangle(picture, 0, 80, 40, 120);\n"
		"  hxpDrawTextureRectangleWithAlpha(picture, 120, 80, 160, 120);\n"
		"});").c_str());
	// The orange rectangle (its alpha above 0x7F, its blue in the lowest bits), then the image
	// with its clear half red as its colour is and, blended, the clear half letting the scene's
	// background through.
	EXPECT_EQ(framePixels("20, 20, 5, 100, 35, 100, 125, 100, 155, 100"), "255,128,64 255,0,0 0,0,255 65,65,65 0,0,255");
	EXPECT_EQ(hxtest::scriptValue(Player, "hxpGetTextureWidth(picture) + 'x' + hxpGetTextureHeight(picture)"), "8x8");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, AShaderMaterialsCallbackSetsItsColourEveryFrame)
{
	Engine->executeCode("var tint = [0, 0, 1];\n"
						"var type = hxpCreateMaterial(\n"
						"  'uniform mat4 mWorldViewProj; void main() { gl_Position = mWorldViewProj * gl_Vertex; }',\n"
						"  'uniform vec4 colour; void main() { gl_FragColor = colour; }', -1,\n"
						"  function() { hxpSetShaderConstant(2, 'colour', tint[0], tint[1], tint[2], 1); });\n"
						"hxpSetSceneNodeMaterialProperty(node('screen'), 0, 'Type', type);");
	EXPECT_NE(hxtest::scriptValue(Player, "type"), "-1");
	EXPECT_EQ(framePixels("80, 60"), "0,0,255");
	Engine->executeCode("tint = [1, 1, 0];");
	EXPECT_EQ(framePixels("80, 60"), "255,255,0");
	// Outside a callback the constant cannot be set.
	Engine->executeCode("hxpSetShaderConstant(2, 'colour', 1, 0, 0, 1);");
	EXPECT_EQ(Forwarder.countContaining("Your can call hxpSetShaderConstant() only during a shader callback."), 1);
	EXPECT_EQ(Forwarder.Lines.size(), 1u) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, AShaderThatDoesNotCompileIsReportedAndLeavesTheNodeDrawn)
{
	Engine->executeCode("var type = hxpCreateMaterial('', 'void main() { gl_FragColor = undeclaredColour; }', -1, null);\n"
						"hxpSetSceneNodeMaterialProperty(node('screen'), 0, 'Type', type);");
	EXPECT_EQ(hxtest::scriptValue(Player, "type"), "-1");
	EXPECT_GE(Forwarder.countContaining("undeclaredColour"), 1) << ::testing::PrintToString(Forwarder.Lines);
	EXPECT_EQ(Forwarder.countContaining("Could not set material property, there is no material of that type"), 1);
	EXPECT_EQ(framePixels("80, 60"), "255,255,255");
}

TEST_F(ScriptDrawing, ACameraRendersIntoTheTextureOfANode)
{
	Engine->executeCode("var camera = 'right';\n"
						"hxpRegisterOnFrameEvent(function() { hxpRenderToTexture(node('screen'), node(camera), 0, 64, 64); });");
	EXPECT_EQ(framePixels("80, 60"), "0,255,0");
	Engine->executeCode("camera = 'left';");
	EXPECT_EQ(framePixels("80, 60"), "255,0,0");
	EXPECT_EQ(hxtest::scriptValue(Player, "hxpGetSceneNodeProperty(hxpGetActiveCamera(), 'Name')"), "middle");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, TheSplitScreenShowsEachCamerasViewInItsHalf)
{
	Engine->executeCode("hxpRegisterOnFrameEvent(function() {\n"
						"  hxpSplitScreen(node('left'), 0, 0, 80, 120, node('right'), 80, 0, 160, 120);\n"
						"  hxpDrawColoredRectangle(0xFF0000FF, 150, 110, 160, 120);\n"
						"});");
	// The script's drawing after the split screen covers the whole screen.
	EXPECT_EQ(framePixels("40, 60, 120, 60, 2, 2, 155, 115"), "255,0,0 0,255,0 100,100,100 0,0,255");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, ScreenshotsAndTexturesAreSavedAsPictures)
{
	const std::string shot = Folder.file("shot.png");
	const std::string saved = Folder.file("saved.png");
	Engine->executeCode(("hxpRegisterOnFrameEvent(function() {\n"
		"  hxpDrawColoredRectangle(0xFF0000FF, 0, 0, 20, 20);\n"
		"  hxpSaveScreenshot('" + shot + "'); hxpSaveScreenshot('');\n"
		"  hxpRenderToTexture(node('screen'), node('left'), 0, 32, 32);\n"
		"});").c_str());
	Player->drawFrame();
	EXPECT_EQ(hxtest::screenshotPixel(shot, 10, 10), video::SColor(255, 0, 0, 255));
	EXPECT_EQ(hxtest::screenshotPixel(shot, 80, 60), video::SColor(255, 255, 255, 255));
	Engine->executeCode(("hxpSaveTexture(hxpGetSceneNodeMaterialProperty(node('screen'), 0, 'Texture1'), '" + saved + "');").c_str());
	EXPECT_EQ(hxtest::screenshotPixel(saved, 16, 16), video::SColor(255, 255, 0, 0));
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, AQuadBuiltVertexByVertexIsDrawnAndReadBack)
{
	Engine->executeCode("var N = node('screen');\n"
						"hxpRemoveMeshBuffer(N, 0); hxpAddMeshBuffer(N);\n"
						"var corners = [[-10, -10], [10, -10], [10, 10], [-10, 10]];\n"
						"for (var i = 0; i < 4; ++i) {\n"
						"  hxpAddMeshBufferVertex(N, 0, new vector3d(corners[i][0], corners[i][1], 0));\n"
						"  hxpSetMeshBufferVertexColor(N, 0, i, 0xFF0000FF);\n"
						"}\n"
						"[0, 1, 2, 0, 2, 3, 7].forEach(function(v) { hxpAddMeshBufferIndex(N, 0, v); });\n"
						"hxpUpdateSceneNodeBoundingBox(N);\n"
						"hxpSetSceneNodeMaterialProperty(N, 0, 'Lighting', false);\n"
						"hxpSetSceneNodeMaterialProperty(N, 0, 'BackfaceCulling', false);\n"
						"var back = [hxpGetMeshBufferVertexCount(N, 0), hxpGetMeshBufferIndexCount(N, 0),\n"
						"  hxpGetMeshBufferVertexPosition(N, 0, 2), hxpGetMeshBufferVertexColor(N, 0, 3)].join(' ');");
	EXPECT_EQ(hxtest::scriptValue(Player, "back"), "4 6 (10, 10, 0) -16776961");
	EXPECT_EQ(Forwarder.countContaining("the index value names no vertex of the buffer"), 1);
	// The quad is half the old square's size: the square's edge shows the background now.
	EXPECT_EQ(framePixels("80, 60, 50, 60"), "0,0,255 65,65,65");
}

TEST_F(ScriptDrawing, ASecondViewOverTheFirstShowsWhatItsCameraSees)
{
	// A map in the middle of the view, whose camera stands farther from its square than the
	// first view's: the first view's depths must not hide the second's.
	Engine->executeCode("hxpSetSceneNodeProperty(node('right'), 'Position', 100, 0, -80);\n"
						"hxpRegisterOnFrameEvent(function() {\n"
						"  hxpSplitScreen(node('middle'), 0, 0, 160, 120, node('right'), 60, 40, 100, 80);\n"
						"  hxpSetActiveCamera(node('middle'));\n"
						"});");
	EXPECT_EQ(framePixels("80, 60, 50, 60"), "0,255,0 255,255,255");
}

TEST_F(ScriptDrawing, ViewsDrawnAgainTakeTheScenesEffectsAndWhatTheScriptDrawsAfterDoesNot)
{
	struct SCase
	{
		const char* Drawing;
		const char* Points;
		const char* Pixels;
	};
	// Inverted: the views' squares, the background and the grey a split screen clears to; the
	// script's blue rectangle drawn after them keeps its colour.
	const SCase cases[] = {
		{ "hxpSplitScreen(node('left'), 0, 0, 80, 120, node('right'), 80, 0, 160, 120);", "40, 60, 120, 60, 2, 2, 155, 115",
			"0,255,255 255,0,255 156,156,156 0,0,255" },
		{ "hxpRenderToTexture(node('screen'), node('right'), 0, 64, 64);", "80, 60, 2, 2, 155, 115",
			"255,0,255 191,191,191 0,0,255" },
	};
	Engine->executeCode("hxpSetSceneNodeProperty(hxpGetRootSceneNode(), 'Invert', true);\n"
						"var drawing = null;\n"
						"hxpRegisterOnFrameEvent(function() {\n"
						"  drawing();\n"
						"  hxpDrawColoredRectangle(0xFF0000FF, 150, 110, 160, 120);\n"
						"});");
	for (const SCase& c : cases)
	{
		Engine->executeCode((std::string("drawing = function() { ") + c.Drawing + " };").c_str());
		EXPECT_EQ(framePixels(c.Points), c.Pixels) << c.Drawing;
	}
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(ScriptDrawing, AVignetteParameterThatIsNoUsableNumberKeepsTheLastOne)
{
	// The middle of the view keeps its colour under a vignette; each of these would darken it or
	// black it out.
	Engine->executeCode("var root = hxpGetRootSceneNode(); hxpSetSceneNodeProperty(root, 'Vignette', true);");
	EXPECT_EQ(framePixels("80, 60"), "255,255,255");
	for (const char* setting : { "'Vignette_Intensity', 1e30", "'Vignette_Intensity', '1e39'", "'Vignette_RadiusA', 0" })
	{
		Engine->executeCode((std::string("hxpSetSceneNodeProperty(root, ") + setting + ");").c_str());
		EXPECT_EQ(framePixels("80, 60"), "255,255,255") << setting;
	}
	EXPECT_EQ(hxtest::scriptValue(Player, "Math.round(hxpGetSceneNodeProperty(root, 'Vignette_Intensity') * 100)"), "80");
	EXPECT_EQ(Forwarder.countContaining("it keeps its value"), 3) << ::testing::PrintToString(Forwarder.Lines);
}
