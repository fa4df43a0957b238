// Every scene-node script function: a valid call, a wrong argument count, a node of another
// scene and a node removed meanwhile.
#include "render/CVeskSceneManagerExtension.h"
#include "scene/CVeskSceneRuntime.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/CVeskWorldSelector.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/scriptFixtures.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! One function's cases. Node names the node its first argument N wraps (null: the function
//! takes none). Valid is what the call answers ("vector": any vector); Effect, when given, is
//! evaluated after it and must answer EffectValue. WrongCall (null: no count is checked) must
//! log WrongLog (empty: nothing) and answer Failed, as a call on a node of another scene or a
//! removed one must with InvalidLog.
struct SApiCase
{
	const c8* Node;
	const c8* Call;
	const c8* Valid;
	const c8* Effect;
	const c8* EffectValue;
	const c8* WrongCall;
	const c8* WrongLog;
	const c8* Failed;
	const c8* InvalidLog;
};

// Each entry runs on freshly built scenes, so removals, re-parenting or clones never reach the
// next entry. The clone case expects 7 root children: box, first camera, camera, animated, cube,
// doomed and the clone; child hangs below box and is not counted. The world collision answers (-5,
// 0, 0) because the cube of size 10 sits at the origin, so a line from x = -20 to x = 20 first
// meets its face at x = -5.
const SApiCase API_CASES[] = {
	{ 0, "hxpGetSceneNodeFromName('box')", "node:box", 0, 0, "hxpGetSceneNodeFromName()", "", "undefined", 0 },
	{ 0, "hxpGetSceneNodeFromId(5)", "node:box", 0, 0, "hxpGetSceneNodeFromId()", "", "undefined", 0 },
	{ 0, "hxpGetRootSceneNode()", "node:root", 0, 0, 0, 0, 0, 0 },
	{ "box", "hxpGetSceneNodeChildCount(N)", "1", 0, 0, "hxpGetSceneNodeChildCount()",
		"Could not get child count, wrong amount of parameters.", "0",
		"Could not get child count, provided scene node is invalid." },
	{ "box", "hxpGetChildSceneNode(N, 0)", "node:child", 0, 0, "hxpGetChildSceneNode(N)",
		"Could not get child, wrong amount of parameters.", "undefined", "Could not get child, provided scene node is invalid." },
	{ "box", "hxpGetSceneNodeType(N)", "empty", 0, 0, "hxpGetSceneNodeType()",
		"Could not get scene node type, wrong amount of parameters.", "undefined",
		"Could not get scene node type, provided scene node is invalid." },
	{ "box", "hxpGetSceneNodeProperty(N, 'Type')", "unknown", 0, 0, "hxpGetSceneNodeProperty(N)",
		"Could get property, wrong amount of parameters.", "false", "Could not get property, provided scene node is invalid." },
	{ "box", "hxpSetSceneNodeProperty(N, 'Position', 1, 2, 3)", "undefined", "hxpGetSceneNodeProperty(N, 'Position')",
		"(1, 2, 3)", "hxpSetSceneNodeProperty(N, 'Position')", "Could not set property, wrong amount of parameters.",
		"undefined", "Could not set property, provided scene node is invalid." },
	{ "box", "hxpSetSceneNodePositionWithoutCollision(N, 4, 5, 6)", "undefined", "hxpGetSceneNodeProperty(N, 'PositionAbs')",
		"(4, 5, 6)", "hxpSetSceneNodePositionWithoutCollision(N, 4, 5)", "Could not set property, wrong amount of parameters.",
		"undefined", "Could not set property, provided scene node is invalid." },
	{ "doomed", "hxpRemoveSceneNode(N)", "undefined", "hxpGetSceneNodeFromName('doomed')", "undefined",
		"hxpRemoveSceneNode()", "Could not remove node, wrong amount of parameters.", "undefined",
		"Could not remove node, provided scene node is invalid." },
	{ "box", "hxpSetSceneNodeParent(N, hxpGetSceneNodeFromName('cube'))", "undefined",
		"hxpGetSceneNodeChildCount(hxpGetSceneNodeFromName('cube'))", "1", "hxpSetSceneNodeParent(N)",
		"Could not change parent, wrong amount of parameters.", "undefined",
		"Could not change parent, provided scene node is invalid." },
	{ "animated", "hxpSetSceneNodeAnimation(N, 'None')", "undefined", 0, 0, "hxpSetSceneNodeAnimation(N)",
		"Could not set animation, wrong amount of parameters.", "undefined",
		"Could not set animation, provided scene node is invalid." },
	{ "animated", "hxpSetSceneNodeAnimationLoop(N, false)", "undefined", "hxpGetSceneNodeProperty(N, 'Looping')", "false",
		"hxpSetSceneNodeAnimationLoop(N)", "Could not set animation, wrong amount of parameters.", "undefined",
		"Could not set animation, provided scene node is invalid." },
	{ "animated", "hxpSetSceneNodeAnimationSpeed(N, 12)", "undefined", 0, 0, "hxpSetSceneNodeAnimationSpeed(N)",
		"Could not set animation, wrong amount of parameters.", "undefined",
		"Could not set animation, provided scene node is invalid." },
	{ "animated", "hxpGetAnimatedJointCount(N)", "1", 0, 0, "hxpGetAnimatedJointCount()",
		"Could not get animated joints, wrong amount of parameters.", "undefined",
		"Could not get animated joints, provided scene node is invalid." },
	{ "animated", "hxpGetAnimatedJointName(N, 0)", "hip", 0, 0, "hxpGetAnimatedJointName(N)",
		"Could not get animated joints, wrong amount of parameters.", "undefined",
		"Could not get animated joints, provided scene node is invalid." },
	{ "animated", "hxpGetAnimatedJointPosition(N, 0)", "vector", 0, 0, "hxpGetAnimatedJointPosition(N)",
		"Could not get animated joint position, wrong amount of parameters.", "undefined",
		"Could not get animated joint position, provided scene node is invalid." },
	{ "animated", "hxpSetAnimationFromSceneNode(N, N, 'All')", "undefined", 0, 0, "hxpSetAnimationFromSceneNode(N, N)",
		"Could not get animated joints, wrong amount of parameters.", "undefined",
		"Could not set animation, provided first scene node is not a valid scene node." },
	{ "animated", "hxpGetCurrentAnimationFrame(N)", "0", 0, 0, "hxpGetCurrentAnimationFrame()",
		"Could not get current animation frame, wrong amount of parameters.", "undefined",
		"Could not get current animation frame, provided scene node is invalid." },
	{ "animated", "hxpSetCurrentAnimationFrame(N, 5)", "undefined", "hxpGetCurrentAnimationFrame(N)", "5",
		"hxpSetCurrentAnimationFrame(N)", "Could not set current animation frame, wrong amount of parameters.", "undefined",
		"Could not set current animation frame, provided scene node is invalid." },
	{ "cube", "hxpDoesLineCollideWithBoundingBoxOfSceneNode(N, -20, 0, 0, 20, 0, 0)", "true", 0, 0,
		"hxpDoesLineCollideWithBoundingBoxOfSceneNode(N, 1, 2)", "", "undefined", "" },
	// The root, the engine's scene manager, has no box to cross.
	{ "root", "hxpDoesLineCollideWithBoundingBoxOfSceneNode(N, -20, 0, 0, 20, 0, 0)", "undefined", 0, 0, 0, 0, 0, 0 },
	{ 0, "hxpGetCollisionPointOfWorldWithLine(-20, 0, 0, 20, 0, 0)", "(-5, 0, 0)", 0, 0,
		"hxpGetCollisionPointOfWorldWithLine(1, 2)", "", "undefined", 0 },
	{ "cube", "hxpCloneSceneNode(N)", "node:cube", "hxpGetSceneNodeChildCount(hxpGetRootSceneNode())", "7",
		"hxpCloneSceneNode()", "", "undefined", "" },
	{ "camera", "hxpSetActiveCamera(N)", "undefined", "hxpGetActiveCamera()", "node:camera", "hxpSetActiveCamera()", "",
		"undefined", "" },
	{ 0, "hxpGetActiveCamera()", "node:first camera", 0, 0, 0, 0, 0, 0 },
	{ 0, "hxpGet3DPosFrom2DPos(10, 10)", "vector", 0, 0, "hxpGet3DPosFrom2DPos(10)", "", "undefined", 0 },
	{ 0, "hxpGet2DPosFrom3DPos(0, 0, 100)", "vector", 0, 0, "hxpGet2DPosFrom3DPos(0, 0)", "", "undefined", 0 },
};

// Builds on the script fixture's Engine, Device, Log and evaluate, which every method and test
// here uses.
class SceneNodeApi : public hxtest::ScriptEngineFixture
{
protected:
	void SetUp() override
	{
		hxtest::ScriptEngineFixture::SetUp();
		// describe turns any result into comparable text: an object without x is taken as a node
		// handle and printed as 'node:' plus its Name, while vectors, which carry x, and plain
		// values go through String, so null prints as "null" and a missing result as "undefined".
		ASSERT_TRUE(Engine->executeCode("function describe(v) {\n"
										"  if (typeof v == 'object' && v !== null && !('x' in v))\n"
										"    return 'node:' + hxpGetSceneNodeProperty(v, 'Name');\n"
										"  return String(v);\n"
										"}"));
	}

	//! A fresh scene: box (id 5, holding child), two cameras, a skinned animated mesh, a cube
	//! that is the world's geometry, and doomed; the engine works on it. Another scene holds
	//! stranger and victim.
	void buildScenes()
	{
		// Called once per case, so every case gets scenes nobody has changed yet.
		Scene = createVeskSceneManager(Device);
		Scene->getRootSceneNode()->setName("root");
		// Id 5 is what the hxpGetSceneNodeFromId(5) case looks up.
		scene::ISceneNode* box = Scene->addEmptySceneNode(0, 5);
		box->setName("box");
		Scene->addEmptySceneNode(box)->setName("child");
		scene::ICameraSceneNode* first = Scene->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
		first->setName("first camera");
		// The last argument false keeps this camera from becoming active, so hxpGetActiveCamera
		// still answers the first camera until hxpSetActiveCamera switches to this one.
		Scene->addCameraSceneNode(0, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0), -1, false)->setName("camera");
		Scene->setActiveCamera(first);
		scene::ISkinnedMesh* mesh = Scene->createSkinnedMesh();
		// A single joint, so hxpGetAnimatedJointCount answers 1 and joint 0 is hip.
		scene::ISkinnedMesh::SJoint* hip = mesh->addJoint(0);
		hip->Name = "hip";
		// Runs for frames 0 and 10 only; each key puts the hip at y equal to its frame, moving it
		// from (0, 0, 0) to (0, 10, 0).
		for (int frame = 0; frame <= 10; frame += 10)
		{
			scene::ISkinnedMesh::SPositionKey* key = mesh->addPositionKey(hip);
			key->frame = f32(frame);
			key->position = core::vector3df(0, f32(frame), 0);
		}
		mesh->finalize();
		Scene->addAnimatedMeshSceneNode(mesh)->setName("animated");
		// The animated node holds the mesh from here on; this drop releases only the local
		// reference.
		mesh->drop();
		scene::IMeshSceneNode* cube = Scene->addCubeSceneNode(10.f);
		cube->setName("cube");
		// Makes the cube's absolute transformation current before the bounding-box selector is
		// made from it and collision queries run.
		cube->updateAbsolutePosition();
		CVeskWorldSelector* world = new CVeskWorldSelector(Scene);
		scene::ITriangleSelector* cubeSelector = Scene->createTriangleSelectorFromBoundingBox(cube);
		world->addTriangleSelector(cubeSelector);
		// The world selector holds the cube selector, and the runtime holds the world, so both
		// local references are dropped after handing them over.
		cubeSelector->drop();
		getSceneRuntime(Scene)->setWorldSelector(world);
		world->drop();
		Scene->addEmptySceneNode()->setName("doomed");
		// Only Scene is given to the engine; Other is reached only through handles taken in
		// holdHandleOfOtherScene.
		Engine->setSceneManager(Scene);

		Other = createVeskSceneManager(Device);
		Other->addEmptySceneNode()->setName("stranger");
		Other->addEmptySceneNode()->setName("victim");
	}

	void dropScenes()
	{
		// Detaches the engine first so it no longer points at a scene manager about to be dropped.
		Engine->setSceneManager(0);
		Scene->drop();
		Other->drop();
	}

	//! Holds a handle of name's node of the other scene in the global of that name.
	void holdHandleOfOtherScene(const c8* name)
	{
		// The lookup runs while Other is the engine's scene, so the global ends up holding a
		// handle of Other's node; switching back makes that handle foreign to the scene the calls
		// then work on.
		Engine->setSceneManager(Other);
		Engine->executeCode((std::string("var ") + name + " = hxpGetSceneNodeFromName('" + name + "');").c_str());
		Engine->setSceneManager(Scene);
	}

	//! The call with N naming node, whose result is then described.
	std::string call(const c8* node, const std::string& code)
	{
		// N and r are script globals, so the described result is that of the last call. For
		// example node "hxpGetSceneNodeFromName('box')" with code "hxpGetSceneNodeChildCount(N)"
		// answers "1".
		return evaluate(std::string("var N = ") + node + "; var r = " + code + ";", "describe(r)");
	}

	scene::ISceneManager* Scene = 0;
	scene::ISceneManager* Other = 0;
};

} // end anonymous namespace

TEST_F(SceneNodeApi, EveryFunctionChecksItsArgumentsAndItsNodes)
{
	for (const SApiCase& c : API_CASES)
	{
		SCOPED_TRACE(c.Call);
		buildScenes();
		// Cases without a node still define N, as the script value null.
		const std::string node = c.Node ? std::string("hxpGetSceneNodeFromName('") + c.Node + "')" : "null";
		if (c.WrongCall)
		{
			// Clearing first makes the count below cover only this one wrong call.
			Log.Lines.clear();
			EXPECT_EQ(call(node.c_str(), c.WrongCall), c.Failed);
			EXPECT_EQ(Log.Lines.size(), *c.WrongLog ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
			if (*c.WrongLog)
				EXPECT_EQ(Log.countContaining(c.WrongLog), 1);
		}
		// An empty InvalidLog still runs both handles but demands the failed answer with no log
		// line.
		if (c.InvalidLog)
		{
			// A handle of another scene's node, and one whose node was removed meanwhile.
			holdHandleOfOtherScene("stranger");
			holdHandleOfOtherScene("victim");
			// The handle was taken before this removal, so victim's handle names a node that no
			// longer sits in any scene.
			Other->getSceneNodeFromName("victim")->remove();
			// Both foreign handles must fail with the same answer and the same log line; a case
			// that uses N twice, such as hxpSetAnimationFromSceneNode, passes the foreign handle
			// for both nodes.
			for (const c8* handle : { "stranger", "victim" })
			{
				SCOPED_TRACE(handle);
				Log.Lines.clear();
				EXPECT_EQ(call(handle, c.Call), c.Failed);
				EXPECT_EQ(Log.Lines.size(), *c.InvalidLog ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
				if (*c.InvalidLog)
					EXPECT_EQ(Log.countContaining(c.InvalidLog), 1);
			}
		}
		Log.Lines.clear();
		// Runs after the wrong and invalid calls on the same scenes, so those failed calls must
		// have left Scene unchanged for this one to answer Valid.
		const std::string result = call(node.c_str(), c.Call);
		// "vector" checks only that the text starts with "(", since the value depends on the
		// camera and screen.
		if (std::string(c.Valid) == "vector")
			EXPECT_EQ(result.rfind("(", 0), 0u) << result;
		else
			EXPECT_EQ(result, c.Valid);
		if (c.Effect)
		{
			// Removed nodes go when the deletion queue is processed.
			getSceneExtension(Scene)->drawAll(0);
			// N is looked up again by name, so for doomed the effect runs after its node has gone.
			EXPECT_EQ(evaluate("var N = " + node + ";", std::string("describe(") + c.Effect + ")"), c.EffectValue);
		}
		// The valid call and its effect must both log nothing.
		EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
		dropScenes();
	}
}

TEST_F(SceneNodeApi, TheRootOffersTheSceneSettingsAsProperties)
{
	buildScenes();
	SVeskSceneSettings& settings = getSceneExtension(Scene)->getSettings();
	// The root answers scene settings by name; Vignette starts off.
	EXPECT_EQ(evaluate("var root = hxpGetRootSceneNode();", "hxpGetSceneNodeProperty(root, 'Vignette')"), "false");
	// Setting it through the root writes into the scene's post-effect switches, checked directly
	// below.
	evaluate("hxpSetSceneNodeProperty(root, 'Vignette', true);", "0");
	EXPECT_TRUE(settings.PostEffects.Enabled[EVPE_VIGNETTE]);
	// Changed behind the script's back, so the next read shows the getter reads the live settings.
	settings.Gravity = 3.5f;
	EXPECT_EQ(evaluate("", "hxpGetSceneNodeProperty(root, 'Gravity')"), "3.5");
	// The root's own properties stay as they were.
	evaluate("hxpSetSceneNodeProperty(root, 'Name', 'hall');", "0");
	EXPECT_STREQ(Scene->getRootSceneNode()->getName(), "hall");
	dropScenes();
}

TEST_F(SceneNodeApi, AnimationCallsReachTheProgramsAnimatedMeshNode)
{
	buildScenes();
	// The expectations below take this mesh's ranges from the helper: RUN spans frames 20 to 30
	// and walk 0 to 10.
	scene::ISkinnedMesh* mesh = hxtest::createTestCharacterMesh(Scene);
	// Id 60 at position (1, 0, 0); that offset reappears in the joint position below.
	CVeskAnimatedMeshSceneNode* character = new CVeskAnimatedMeshSceneNode(Scene->getRootSceneNode(), Scene, 60,
		core::vector3df(1, 0, 0));
	character->setMesh(mesh);
	character->setName("character");
	// The root holds the node from here on.
	character->drop();
	const std::string node = "var N = hxpGetSceneNodeFromName('character');";

	EXPECT_EQ(evaluate(node, "hxpGetSceneNodeProperty(N, 'Type')"), "animatedmesh");
	// Named ranges bring their speed, "All" the mesh's own, both in frames per millisecond.
	evaluate(node + "hxpSetSceneNodeAnimation(N, 'RUN');", "0");
	EXPECT_EQ(character->getStartFrame(), 20);
	EXPECT_EQ(character->getEndFrame(), 30);
	// 0.02 frames per millisecond is 20 frames per second, the speed that comes with the RUN
	// range.
	EXPECT_FLOAT_EQ(character->getFramesPerMs(), 0.02f);
	// The range was asked for as 'RUN' but is answered as "run".
	EXPECT_EQ(evaluate(node, "hxpGetSceneNodeProperty(N, 'Animation')"), "run");
	evaluate(node + "hxpSetSceneNodeAnimation(N, 'All');", "0");
	EXPECT_EQ(character->getEndFrame(), 30);
	EXPECT_FLOAT_EQ(character->getFramesPerMs(), 0.005f);
	evaluate(node + "hxpSetSceneNodeAnimationSpeed(N, 12); hxpSetSceneNodeAnimationLoop(N, false);", "0");
	// The script's speed 12 arrives as 12 / 1000 = 0.012 frames per millisecond.
	EXPECT_FLOAT_EQ(character->getFramesPerMs(), 0.012f);
	EXPECT_FALSE(character->getLoopMode());
	// Frame 25 lies inside the current 20 to 30 range.
	EXPECT_EQ(evaluate(node + "hxpSetCurrentAnimationFrame(N, 25);", "hxpGetCurrentAnimationFrame(N)"), "25");

	// Joints: the hand stands 2 above the hips, which stand at (0,10,0) from frame 20 on; the
	// node's own position is added.
	EXPECT_EQ(evaluate(node, "hxpGetAnimatedJointCount(N)"), "2");
	EXPECT_EQ(evaluate(node, "hxpGetAnimatedJointName(N, 1)"), "hand");
	// Hips at (0, 10, 0) plus the hand's 2 give (0, 12, 0), and the node's (1, 0, 0) makes (1, 12,
	// 0); rounding to thousandths absorbs float error in the joint transforms.
	EXPECT_EQ(evaluate(node + "var p = hxpGetAnimatedJointPosition(N, 1);",
				  "[p.x, p.y, p.z].map(function(v) { return Math.round(v * 1000) / 1000; }).join()"),
		"1,12,0");

	// Setting the Animation property works like hxpSetSceneNodeAnimation: walk brings frames 0 to
	// 10 at 0.01 frames per millisecond.
	evaluate(node + "hxpSetSceneNodeProperty(N, 'Animation', 'walk');", "0");
	EXPECT_EQ(character->getStartFrame(), 0);
	EXPECT_EQ(character->getEndFrame(), 10);
	EXPECT_FLOAT_EQ(character->getFramesPerMs(), 0.01f);
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
	dropScenes();
	CVeskSkinnedMeshData::detach(mesh);
	mesh->drop();
}
