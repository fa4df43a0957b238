// The script functions for textures, materials, 2D drawing, shaders, render targets, the split
// screen and screenshots, run by a real player on the null driver: every function with a valid
// call, a wrong argument count, a wrong argument and, where it takes one, a node of another
// scene. What they draw is read back in the display tests.
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "tests/support/playerScriptApiFixture.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// CAM is the hall's active camera.
const hxtest::SPlayerCase DRAWING_CASES[] = {
	{ "hxpLoadTexture(P) == P", "true", 0, 0, "hxpLoadTexture()", "false", "Could not load texture, wrong amount of parameters.",
		"hxpLoadTexture(5)", "false", "", 0, 0, 0 },
	{ "hxpGetTextureWidth(P)", "number", 0, 0, "hxpGetTextureWidth()", "undefined",
		"Could not get texture width, wrong amount of parameters.", "hxpGetTextureWidth(N)", "undefined",
		"Could not get texture width, provided data is not a valid texture.", 0, 0, 0 },
	{ "hxpGetTextureHeight(P)", "number", 0, 0, "hxpGetTextureHeight()", "undefined",
		"Could not get texture height, wrong amount of parameters.", "hxpGetTextureHeight(true)", "undefined", "", 0, 0, 0 },
	{ "hxpSaveTexture('no such picture.png', P + '.copy.png')", "undefined", 0, 0, "hxpSaveTexture(P)", "undefined",
		"Wrong amount of parameters.", "hxpSaveTexture(1, 2)", "undefined", "", 0, 0, 0 },
	{ "hxpGetSceneNodeMaterialCount(C)", "1", 0, 0, "hxpGetSceneNodeMaterialCount()", "0",
		"Could not get material count, wrong amount of parameters.", "hxpGetSceneNodeMaterialCount('C')", "0",
		"Could not get material count, provided scene node is invalid.", "hxpGetSceneNodeMaterialCount(C)", "0",
		"Could not get material count, provided scene node is invalid." },
	{ "hxpGetSceneNodeMaterialProperty(C, 0, 'Wireframe')", "false", 0, 0, "hxpGetSceneNodeMaterialProperty(C, 0)", "false",
		"Could not get material property, wrong amount of parameters.", "hxpGetSceneNodeMaterialProperty(C, 1, 'Wireframe')",
		"false", "Could not get material property, invalid material index.",
		"hxpGetSceneNodeMaterialProperty(C, 0, 'Wireframe')", "false",
		"Could not get material property, provided scene node is invalid." },
	{ "hxpSetSceneNodeMaterialProperty(C, 0, 'Wireframe', true)", "undefined",
		"hxpGetSceneNodeMaterialProperty(C, 0, 'Wireframe')", "true", "hxpSetSceneNodeMaterialProperty(C, 0, 'Wireframe')",
		"undefined", "Could not set material property, wrong amount of parameters.",
		"hxpSetSceneNodeMaterialProperty(C, 0, 'Type', 999)", "undefined",
		"Could not set material property, there is no material of that type",
		"hxpSetSceneNodeMaterialProperty(C, 0, 'Wireframe', true)", "undefined",
		"Could not set material property, provided scene node is invalid." },
	{ "hxpDrawColoredRectangle(0xFF00FF00, 0, 0, 10, 10)", "undefined", 0, 0, "hxpDrawColoredRectangle(0xFF00FF00)",
		"undefined", "", "hxpDrawColoredRectangle('green', N, N, N, N)", "undefined", "", 0, 0, 0 },
	{ "hxpDrawTextureRectangle(P, 0, 0, 10, 10)", "undefined", 0, 0, "hxpDrawTextureRectangle(P)", "undefined", "",
		"hxpDrawTextureRectangle(N, 0, 0, 10, 10)", "undefined", "", 0, 0, 0 },
	{ "hxpDrawTextureRectangleWithAlpha(P, 0, 0, 10, 10)", "undefined", 0, 0, "hxpDrawTextureRectangleWithAlpha()",
		"undefined", "", "hxpDrawTextureRectangleWithAlpha(7, 0, 0, 10, 10)", "undefined", "", 0, 0, 0 },
	{ "hxpSplitScreen(CAM, 0, 0, 10, 10, CAM, 10, 0, 20, 10)", "undefined", 0, 0,
		"hxpSplitScreen(CAM, 0, 0, 10, 10, CAM, 10, 0, 20)", "undefined", "Can not splitscreen, Wrong amount of parameters",
		"hxpSplitScreen(N, 0, 0, 10, 10, CAM, 10, 0, 20, 10)", "undefined",
		"Can not splitscreen, provided first scene node is not a camera.",
		"hxpSplitScreen(hxpGetActiveCamera(), 0, 0, 10, 10, CAM, 10, 0, 20, 10)", "undefined",
		"Can not splitscreen, provided second scene node is invalid." },
	{ "hxpSaveScreenshot('')", "undefined", 0, 0, "hxpSaveScreenshot()", "undefined", "", 0, 0, 0, 0, 0, 0 },
};

// Adds nothing to hxtest::PlayerScriptApi; it only gives the TEST_F cases below that fixture's
// Player, Engine, Forwarder, evaluate and globals under this file's own test suite name.
class PlayerDrawingApi : public hxtest::PlayerScriptApi
{
};

} // end anonymous namespace

// Needs no fixture, because runPlayerScriptCases takes the whole DRAWING_CASES table. Each row
// leaves the columns it has no call for as 0. The hxpSaveScreenshot row, for example, has only a
// valid call and a call with a wrong argument count.
TEST(PlayerDrawingApiCases, EveryFunctionChecksItsArgumentsAndItsNodes)
{
	hxtest::runPlayerScriptCases(DRAWING_CASES);
}

TEST_F(PlayerDrawingApi, ShaderFunctionsCheckTheirArgumentsAndWhenTheyAreCalled)
{
	// Each pair is a script call and a piece of text that exactly one log line must contain after
	// it. The last call has the right number of arguments, so only the rule about shader callbacks
	// is left to reject it.
	const std::pair<const c8*, const c8*> calls[] = {
		{ "hxpCreateMaterialImpl('', '', -1)", "Wrong amount of arguments for hxpCreateMaterial()." },
		{ "hxpCreateMaterialImpl('', '', 999, -1)", "Could not create material, there is no base material of that type." },
		{ "hxpSetShaderConstant(2, 'colour', 1, 0, 0)", "Wrong amount of arguments for hxpSetShaderConstant()." },
		{ "hxpSetShaderConstant(2, 'colour', 1, 0, 0, 1)", "Your can call hxpSetShaderConstant() only during a shader callback." },
	};
	for (const auto& call : calls)
	{
		// Labels any failure in this pass with the call that produced it.
		SCOPED_TRACE(call.first);
		// Clearing the forwarded lines before each call makes the count below see this call's
		// lines alone. Without it, a message left from an earlier call would raise the count to 2.
		Forwarder.Lines.clear();
		// evaluate runs the first script and gives back the text of the second expression. Here
		// that text is "true" when r is undefined or -1, so the check holds whichever of the two a
		// refused call returns.
		EXPECT_EQ(evaluate(std::string("var r = ") + call.first + ";", "r === undefined || r === -1"), "true");
		// Exactly 1: zero would mean the check never reported, and two would mean it reported
		// twice. PrintToString puts every forwarded line into the failure message.
		EXPECT_EQ(Forwarder.countContaining(call.second), 1) << ::testing::PrintToString(Forwarder.Lines);
	}
}

TEST_F(PlayerDrawingApi, RenderTargetsNeedANodeACameraAndADriverThatDrawsThem)
{
	// Two calls pass too few arguments or a non-node where a node or camera belongs. The fourth
	// call is valid but asks the null driver for a render target. The screenshot call asks the
	// null driver to save a shot.
	const std::pair<const c8*, const c8*> calls[] = {
		{ "hxpRenderToTexture(C, CAM, 0, 64)", "Can not render to Target, Wrong amount of parameters" },
		{ "hxpRenderToTexture(7, CAM, 0, 64, 64)", "Can not render to Target, provided scenenode is invalid" },
		{ "hxpRenderToTexture(C, N, 0, 64, 64)", "Can not render to Target, provided camera is invalid" },
		{ "hxpRenderToTexture(C, CAM, 0, 64, 64)", "Can not render to Target, current video driver doesn't support it" },
		{ "hxpSaveScreenshot(P + '.shot.png')", "Could not save screenshot to" },
	};
	for (const auto& call : calls)
	{
		SCOPED_TRACE(call.first);
		Forwarder.Lines.clear();
		// globals() is put first so the scripts have the names they use besides CAM. CAM is bound
		// here to the active camera. Every call, accepted or refused, must leave r undefined.
		EXPECT_EQ(evaluate(globals() + "var CAM = hxpGetActiveCamera(); var r = " + call.first + ";", "r"), "undefined");
		EXPECT_EQ(Forwarder.countContaining(call.second), 1) << ::testing::PrintToString(Forwarder.Lines);
	}
}

TEST_F(PlayerDrawingApi, ScenesDrawnAgainByScriptsAnimateOnceAFrame)
{
	//! Counts the frames in which its node was animated.
	struct CCountingAnimator : public scene::ISceneNodeAnimator
	{
		// Node and time are ignored; only the number of calls matters.
		void animateNode(scene::ISceneNode* node, u32 timeMs) override { ++Calls; }
		scene::ISceneNodeAnimator* createClone(scene::ISceneNode* node, scene::ISceneManager* newManager) override
		{
			return 0;
		}
		int Calls = 0;
	};
	// The test holds one reference to the counter and addAnimator takes another, so the counter
	// outlives the test's drop at the end.
	CCountingAnimator* counter = new CCountingAnimator();
	scene::ISceneManager* hall = Player->getCurrentSceneManager();
	hall->getSceneNodeFromName("guard")->addAnimator(counter);
	// Each frame's callback asks for the split screen twice, with CAM in both halves. The scene is
	// therefore drawn several times in one frame.
	Engine->executeCode((globals() + "hxpRegisterOnFrameEvent(function() {\n"
									 "  hxpSplitScreen(CAM, 0, 0, 10, 10, CAM, 10, 0, 20, 10);\n"
									 "  hxpSplitScreen(CAM, 0, 0, 10, 10, CAM, 10, 0, 20, 10);\n"
									 "});")
							.c_str());
	Player->drawFrame();
	// Frames are counted over every scene of the process.
	const u32 firstFrame = getSceneExtension(hall)->getFrameNumber();
	Player->drawFrame();
	Player->drawFrame();
	// Three drawFrame calls give three animations. That is one per frame, not one per split-screen
	// draw.
	EXPECT_EQ(counter->Calls, 3);
	// Only the two later frames raised the frame number. The extra draws made by hxpSplitScreen
	// did not count as frames.
	EXPECT_EQ(getSceneExtension(hall)->getFrameNumber(), firstFrame + 2);
	// No log line means every hxpSplitScreen call inside the callback was accepted.
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
	// Gives back the test's reference; the guard keeps its own.
	counter->drop();
}
