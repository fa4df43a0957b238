// The mesh-buffer script functions: every function with a valid call, a wrong argument count,
// a node of another scene and nodes whose meshes it may not edit; index values name vertices.
#include "document/veskSceneManagers.h"
#include "tests/support/scriptFixtures.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! One function's cases on N, the quad (buffer 0: four vertices of the square from (-1, -1, 0)
//! to (1, 1, 0), white, six indices; buffer 1: empty). Valid answers ValidValue, then Effect
//! answers EffectValue. WrongCall logs Message and answers Failed, as Valid does with N a node
//! of another scene (the count function logs nothing then) or a node without an editable mesh.
struct SMeshCase
{
	// Call on the quad that must succeed, with N standing for the node.
	const c8* Valid;
	const c8* ValidValue;
	const c8* Effect;
	const c8* EffectValue;
	// Same function with a wrong number of arguments.
	const c8* WrongCall;
	const c8* Message;
	const c8* Failed;
};

// Effect is 0 where no follow-up read applies. The empty Message means the wrong call to
// hxpUpdateSceneNodeBoundingBox logs nothing. Colours read back as signed 32-bit values: white
// 0xFFFFFFFF gives -1, and 0xFF123456 gives 0xFF123456 - 2^32 = -15584170. Texture coordinates
// keep only x and y, so the 9 reads back as 0.
const SMeshCase MESH_CASES[] = {
	{ "hxpGetSceneNodeMeshBufferCount(N)", "2", 0, 0, "hxpGetSceneNodeMeshBufferCount()",
		"Could not call hxpGetSceneNodeMeshBufferCount, invalid parameters.", "0" },
	{ "hxpAddMeshBuffer(N)", "undefined", "hxpGetSceneNodeMeshBufferCount(N)", "3", "hxpAddMeshBuffer(N, 0)",
		"Could not call hxpAddMeshBuffer, invalid parameters.", "undefined" },
	{ "hxpRemoveMeshBuffer(N, 0)", "undefined", "hxpGetMeshBufferVertexCount(N, 0)", "0", "hxpRemoveMeshBuffer(N)",
		"Could not call hxpRemoveMeshBuffer, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferVertexCount(N, 0)", "4", 0, 0, "hxpGetMeshBufferVertexCount(N)",
		"Could not call hxpGetMeshBufferVertexCount, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferIndexCount(N, 0)", "6", 0, 0, "hxpGetMeshBufferIndexCount(N, 0, 0)",
		"Could not call hxpGetMeshBufferIndexCount, invalid parameters.", "undefined" },
	{ "hxpAddMeshBufferVertex(N, 1, new vector3d(1, 2, 3))", "undefined", "hxpGetMeshBufferVertexPosition(N, 1, 0)",
		"(1, 2, 3)", "hxpAddMeshBufferVertex(N, 1)", "Could not call hxpLibAddMeshBufferVertex, invalid parameters.",
		"undefined" },
	{ "hxpAddMeshBufferIndex(N, 0, 3)", "undefined", "hxpGetMeshBufferIndexValue(N, 0, 6)", "3",
		"hxpAddMeshBufferIndex(N, 0)", "Could not call hxpAddMeshBufferIndex, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferIndexValue(N, 0, 2)", "2", 0, 0, "hxpGetMeshBufferIndexValue(N, 0)",
		"Could not call hxpGetMeshBufferIndexValue, invalid parameters.", "undefined" },
	{ "hxpSetMeshBufferIndexValue(N, 0, 0, 3)", "undefined", "hxpGetMeshBufferIndexValue(N, 0, 0)", "3",
		"hxpSetMeshBufferIndexValue(N, 0, 0)", "Could not call hxpSetMeshBufferIndexValue, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferVertexPosition(N, 0, 2)", "(1, 1, 0)", 0, 0, "hxpGetMeshBufferVertexPosition(N, 0)",
		"Could not call hxpGetMeshBufferVertexPosition, invalid parameters.", "undefined" },
	{ "hxpSetMeshBufferVertexPosition(N, 0, 2, new vector3d(0, 50, 0))", "undefined",
		"hxpGetMeshBufferVertexPosition(N, 0, 2)", "(0, 50, 0)", "hxpSetMeshBufferVertexPosition(N, 0, 2)",
		"Could not call hxpSetMeshBufferVertexPosition, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferVertexNormal(N, 0, 0)", "(0, 0, -1)", 0, 0, "hxpGetMeshBufferVertexNormal(N, 0, 0, 0)",
		"Could not call hxpGetMeshBufferVertexNormal, invalid parameters.", "undefined" },
	{ "hxpSetMeshBufferVertexNormal(N, 0, 0, new vector3d(0, 2, 0))", "undefined", "hxpGetMeshBufferVertexNormal(N, 0, 0)",
		"(0, 2, 0)", "hxpSetMeshBufferVertexNormal(N, 0, 0)", "Could not call hxpSetMeshBufferVertexNormal, invalid parameters.",
		"undefined" },
	{ "hxpGetMeshBufferVertexTextureCoord(N, 0, 2)", "(1, 1, 0)", 0, 0, "hxpGetMeshBufferVertexTextureCoord(N)",
		"Could not call hxpGetMeshBufferVertexTextureCoord, invalid parameters.", "undefined" },
	{ "hxpSetMeshBufferVertexTextureCoord(N, 0, 0, new vector3d(0.5, 0.25, 9))", "undefined",
		"hxpGetMeshBufferVertexTextureCoord(N, 0, 0)", "(0.5, 0.25, 0)", "hxpSetMeshBufferVertexTextureCoord(N, 0, 0)",
		"Could not call hxpSetMeshBufferVertexTextureCoord, invalid parameters.", "undefined" },
	{ "hxpGetMeshBufferVertexColor(N, 0, 0)", "-1", 0, 0, "hxpGetMeshBufferVertexColor(N, 0)",
		"Could not call hxpGetMeshBufferVertexColor, invalid parameters.", "undefined" },
	{ "hxpSetMeshBufferVertexColor(N, 0, 0, 0xFF123456)", "undefined", "hxpGetMeshBufferVertexColor(N, 0, 0)", "-15584170",
		"hxpSetMeshBufferVertexColor(N, 0, 0)", "Could not call hxpSetMeshBufferVertexColor, invalid parameters.",
		"undefined" },
	{ "hxpUpdateSceneNodeBoundingBox(N)", "undefined", 0, 0, "hxpUpdateSceneNodeBoundingBox()", "", "undefined" },
};

class MeshBufferApi : public hxtest::ScriptEngineFixture
{
protected:
	// Builds a fresh scene with the quad and three nodes whose meshes may not be edited. It also
	// builds a second scene holding the same mesh, and leaves Engine pointing at Scene.
	void buildScenes()
	{
		Scene = createVeskSceneManager(Device);
		scene::SMesh* mesh = new scene::SMesh();
		scene::SMeshBuffer* square = new scene::SMeshBuffer();
		const f32 corners[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
		// Texture coordinates map -1..1 to 0..1, so corner (1, 1) gets (1, 1).
		for (const auto& corner : corners)
			square->Vertices.push_back(video::S3DVertex(corner[0], corner[1], 0, 0, 0, -1, video::SColor(0xFFFFFFFF),
				(corner[0] + 1) / 2, (corner[1] + 1) / 2));
		// Two triangles, 0-1-2 and 0-2-3, covering the square.
		for (u16 index : { 0, 1, 2, 0, 2, 3 })
			square->Indices.push_back(index);
		square->recalculateBoundingBox();
		scene::SMeshBuffer* empty = new scene::SMeshBuffer();
		mesh->addMeshBuffer(square);
		mesh->addMeshBuffer(empty);
		// The mesh now holds both buffers, so the local references are dropped.
		square->drop();
		empty->drop();
		mesh->recalculateBoundingBox();
		Scene->addMeshSceneNode(mesh)->setName("quad");
		Scene->addBillboardSceneNode()->setName("billboard");
		Scene->addCameraSceneNode()->setName("camera");
		scene::ISkinnedMesh* skinned = Scene->createSkinnedMesh();
		// An empty skinned mesh, finalized, gives the animated node that must be refused.
		skinned->finalize();
		Scene->addAnimatedMeshSceneNode(skinned)->setName("animated");
		skinned->drop();
		Engine->setSceneManager(Scene);
		// The same mesh in another scene.
		Other = createVeskSceneManager(Device);
		Other->addMeshSceneNode(mesh)->setName("stranger");
		// Both mesh nodes hold the mesh, so the local reference goes.
		mesh->drop();
		Engine->setSceneManager(Other);
		// stranger is looked up while Other is the engine's scene, so it is a node of a foreign
		// scene once Scene is set back.
		Engine->executeCode("var stranger = hxpGetSceneNodeFromName('stranger');");
		Engine->setSceneManager(Scene);
	}
	void dropScenes()
	{
		// The engine is detached before the scenes are dropped.
		Engine->setSceneManager(0);
		Scene->drop();
		Other->drop();
	}
	//! The call with N naming node ("stranger": the quad's mesh in the other scene).
	std::string call(const std::string& node, const std::string& code)
	{
		// stranger is the variable made in buildScenes, and every other node is looked up by name
		// in Scene.
		const std::string handle = node == "stranger" ? node : "hxpGetSceneNodeFromName('" + node + "')";
		// For example, call("quad", "f(N)") evaluates "var N = hxpGetSceneNodeFromName('quad');
		// var r = f(N);" and returns r as text.
		return evaluate("var N = " + handle + "; var r = " + code + ";", "r");
	}

	scene::ISceneManager* Scene = 0;
	scene::ISceneManager* Other = 0;
};

} // end anonymous namespace

TEST_F(MeshBufferApi, EveryFunctionChecksItsArgumentsAndItsNode)
{
	for (const SMeshCase& c : MESH_CASES)
	{
		SCOPED_TRACE(c.Valid);
		// Fresh scenes for each case, because valid calls change the quad.
		buildScenes();
		Log.Lines.clear();
		// The wrong call comes first, while the quad is still unchanged.
		EXPECT_EQ(call("quad", c.WrongCall), c.Failed);
		EXPECT_EQ(Log.Lines.size(), *c.Message ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
		// The count function answers "0" on refused nodes and logs nothing there.
		const bool countsOnly = std::string(c.Valid).find("MeshBufferCount") != std::string::npos;
		for (const c8* refused : { "stranger", "billboard", "camera", "animated" })
		{
			SCOPED_TRACE(refused);
			Log.Lines.clear();
			// The expected answer is "0" for the count function and "undefined" for every other
			// function.
			EXPECT_EQ(call(refused, c.Valid), c.Failed == std::string("0") || countsOnly ? "0" : "undefined");
			EXPECT_EQ(Log.Lines.size(), *c.Message && !countsOnly ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
			if (*c.Message && !countsOnly)
				EXPECT_EQ(Log.countContaining(c.Message), 1);
		}
		Log.Lines.clear();
		// The valid call, then its effect, must both pass without logging anything.
		EXPECT_EQ(call("quad", c.Valid), c.ValidValue);
		if (c.Effect)
			EXPECT_EQ(call("quad", c.Effect), c.EffectValue);
		EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
		dropScenes();
	}
}

TEST_F(MeshBufferApi, NumbersOutOfRangeChangeNothingAndIndicesNameVertices)
{
	buildScenes();
	// A buffer, vertex or index number out of range, including -1, answers undefined and logs
	// nothing.
	const c8* silent[] = { "hxpGetMeshBufferVertexCount(N, 2)", "hxpGetMeshBufferVertexPosition(N, 0, 4)",
		"hxpGetMeshBufferVertexPosition(N, 0, -1)", "hxpGetMeshBufferIndexValue(N, 0, 6)", "hxpRemoveMeshBuffer(N, 2)",
		"hxpSetMeshBufferVertexColor(N, 5, 0, 0)", "hxpAddMeshBufferVertex(N, -1, new vector3d(0, 0, 0))" };
	for (const c8* code : silent)
	{
		SCOPED_TRACE(code);
		EXPECT_EQ(call("quad", code), "undefined");
	}
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
	// Removing the missing buffer 2 left the count at 2.
	EXPECT_EQ(call("quad", "hxpGetSceneNodeMeshBufferCount(N)"), "2");
	// Index values must name a vertex of their buffer: the buffer never draws vertices it lacks.
	for (const c8* code : { "hxpAddMeshBufferIndex(N, 0, 4)", "hxpAddMeshBufferIndex(N, 1, 0)",
			 "hxpSetMeshBufferIndexValue(N, 0, 0, 4)", "hxpSetMeshBufferIndexValue(N, 0, 0, -1)" })
	{
		SCOPED_TRACE(code);
		Log.Lines.clear();
		// 4 is not below the square's four vertices, buffer 1 has no vertices at all, and -1 names
		// none either.
		EXPECT_EQ(call("quad", code), "undefined");
		EXPECT_EQ(Log.countContaining("the index value names no vertex of the buffer"), 1);
	}
	// The refused calls added no indices: the counts are still 6 and 0.
	EXPECT_EQ(call("quad", "hxpGetMeshBufferIndexCount(N, 0) + ' ' + hxpGetMeshBufferIndexCount(N, 1)"), "6 0");
	EXPECT_EQ(call("quad", "hxpGetMeshBufferIndexValue(N, 0, 0)"), "0");
	// Boxes follow moved vertices when the script asks.
	const std::string crossesAbove = "hxpDoesLineCollideWithBoundingBoxOfSceneNode(N, -5, 40, 0, 5, 40, 0)";
	// Moving a vertex to y = 50 leaves the box as it was, so the line misses. The comma expression
	// answers its last part.
	EXPECT_EQ(call("quad", "(hxpSetMeshBufferVertexPosition(N, 0, 2, new vector3d(0, 50, 0)), " + crossesAbove + ")"), "false");
	// After the update the box reaches y = 50, so the line now crosses it.
	EXPECT_EQ(call("quad", "(hxpUpdateSceneNodeBoundingBox(N), " + crossesAbove + ")"), "true");
	// A buffer built from script: its index values are what the script gave.
	EXPECT_EQ(call("quad", "(hxpAddMeshBufferVertex(N, 1, new vector3d(0, 0, 0)), hxpAddMeshBufferVertex(N, 1, new vector3d(1, 0, 0)),"
						   " hxpAddMeshBufferIndex(N, 1, 1), hxpAddMeshBufferIndex(N, 1, 0), hxpGetMeshBufferIndexValue(N, 1, 0) + ','"
						   " + hxpGetMeshBufferIndexValue(N, 1, 1))"),
		"1,0");
	dropScenes();
}

TEST_F(MeshBufferApi, ACopyMadeWhileATriangleIsHalfAddedSelectsWholeTrianglesOnly)
{
	buildScenes();
	scene::IMeshSceneNode* quad = static_cast<scene::IMeshSceneNode*>(Scene->getSceneNodeFromName("quad"));
	// A selector built from the quad's mesh while it has six indices, two whole triangles.
	scene::ITriangleSelector* selector = Scene->createTriangleSelector(quad->getMesh(), quad);
	quad->setTriangleSelector(selector);
	selector->drop();
	// The engine's selector reads three indices at a time: past the seventh into what follows.
	const std::string copied = call("quad", "(hxpAddMeshBufferIndex(N, 0, 3), hxpCloneSceneNode(N))");
	ASSERT_EQ(copied.rfind("[object", 0), 0u) << copied;
	// The clone is the last child of the root.
	scene::ISceneNode* copy = *Scene->getRootSceneNode()->getChildren().getLast();
	// The copy must carry a selector of its own, not the original one.
	ASSERT_NE(copy->getTriangleSelector(), selector);
	// Seven indices hold two whole triangles; the extra index is skipped.
	EXPECT_EQ(copy->getTriangleSelector()->getTriangleCount(), 2);
	dropScenes();
}
