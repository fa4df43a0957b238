// Pictures drawn by the scene manager extension and the basic node classes.
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskRenderPass.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/CVeskSkyBoxSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;
using hxtest::createMesh;
using hxtest::createSquare;

namespace
{

// The window is SIZE x SIZE pixels, and pixel() passes SIZE as the row width, so SIZE / 2 = 32 is
// the middle row and column.
const u32 SIZE = 64;
// Each frame is cleared to this colour. Tests compare pixels against it to tell drawn pixels from
// untouched ones.
const video::SColor BACKGROUND(255, 0, 0, 0);

// Fixture with an OpenGL window, a Vesk scene manager and its extension. Each test adds nodes to
// the root, then brackets its pixel reads between drawFrame and endFrame.
class NodeDrawing : public ::testing::Test
{
protected:
	// A failed ASSERT here returns from SetUp early, leaving the later members null. TearDown
	// still runs, which is why it checks every pointer.
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		Driver = Device->getVideoDriver();
		SceneManager = createVeskSceneManager(Device);
		// Frames are drawn through this extension's drawAll, not through the scene manager's own,
		// so a null extension ends the test here.
		Extension = getSceneExtension(SceneManager);
		ASSERT_NE(Extension, nullptr);
	}

	// The scene manager is dropped before the device that created it.
	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// Creates the node with no parent and attaches it to the root. It then drops the creator's
	// reference, so the root holds the only one. The returned pointer is borrowed and stays valid
	// while the node is in the tree. The static_cast relies on typeCode producing a T.
	template <typename T> T* add(u32 typeCode, const core::vector3df& position = core::vector3df(0, 0, 0))
	{
		scene::ISceneNode* node = createVeskSceneNode(typeCode, 0, SceneManager, -1, position, 0);
		SceneManager->getRootSceneNode()->addChild(node);
		node->drop();
		return static_cast<T*>(node);
	}

	CVeskCameraSceneNode* addCamera(const core::vector3df& position, const core::vector3df& target)
	{
		// The camera is made active, and its pointer is returned so a test can move it or change
		// its projection afterwards.
		CVeskCameraSceneNode* camera = add<CVeskCameraSceneNode>(VESK_NODE_CAMERA, position);
		camera->setTarget(target);
		SceneManager->setActiveCamera(camera);
		return camera;
	}

	//! Draws one frame and keeps the back buffer for reading until endFrame.
	void drawFrame()
	{
		// Clears colour and depth. It deliberately does not call endScene, so pixel() can still
		// read this frame's back buffer.
		Driver->beginScene(true, true, BACKGROUND);
		Extension->drawAll(Device->getTimer()->getTime());
	}

	void endFrame() { Driver->endScene(); }

	// Reads from the current back buffer, so it is only meaningful between drawFrame and endFrame.
	video::SColor pixel(s32 x, s32 y) const { return hxtest::readBackBufferPixel(x, y, SIZE); }

	// Device and SceneManager are owned and dropped in TearDown. Driver and Extension are borrowed
	// from them.
	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
};

//! A mesh node registering for one chosen pass instead of its usual ones.
class CMeshNodeInPass : public CVeskMeshSceneNode
{
public:
	// The base constructor attaches the node to the root. A test holds it from new and must call
	// both remove and drop to free it.
	CMeshNodeInPass(scene::ISceneManager* sceneManager, u32 pass, const core::vector3df& position)
		: CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, -1, position), Pass(pass)
	{
	}

	// Calls ISceneNode's registration rather than CVeskMeshSceneNode's. Children are still
	// registered, but the node is queued only for Pass and not for the passes its mesh would
	// choose.
	void OnRegisterSceneNode() override
	{
		registerVeskNodeForRendering(SceneManager, this, Pass);
		ISceneNode::OnRegisterSceneNode();
	}

private:
	u32 Pass;
};

// Compares red, green and blue only; alpha is ignored. The difference is taken as larger minus
// smaller so unsigned values cannot wrap. For example, 255 against 253 gives 2, which is within
// the default tolerance.
bool near(video::SColor a, video::SColor b, u32 tolerance = 2)
{
	auto close = [tolerance](u32 x, u32 y) { return (x > y ? x - y : y - x) <= tolerance; };
	return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
}

::testing::AssertionResult colorIs(video::SColor actual, video::SColor expected)
{
	// On failure, the message lists both colours, so a test's output shows what was actually
	// drawn.
	if (near(actual, expected))
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "colour (" << actual.getRed() << ", " << actual.getGreen() << ", "
		<< actual.getBlue() << "), expected (" << expected.getRed() << ", " << expected.getGreen() << ", "
		<< expected.getBlue() << ")";
}

} // end anonymous namespace

TEST_F(NodeDrawing, LateSolidNodeIsDrawnOverGeometryInFrontOfIt)
{
	const video::SColor red(255, 255, 0, 0);
	const video::SColor blue(255, 0, 0, 255);
	// Camera 10 units in front of the origin, looking down +z. The red square sits at the origin
	// between the camera and the larger blue square at z = 5.
	addCamera(core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));

	CVeskMeshSceneNode* front = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
	scene::SMesh* frontMesh = createMesh({ createSquare(2, red) });
	front->setOwnMesh(frontMesh);
	frontMesh->drop();

	struct SCase
	{
		u32 Pass;
		video::SColor Centre;
	};
	// In EVRP_SOLID the depth test keeps the nearer red square in the middle. In EVRP_SOLID_LATE
	// the farther blue square must still cover the middle, as the test's name requires.
	const SCase cases[] = { { EVRP_SOLID, red }, { EVRP_SOLID_LATE, blue } };
	for (const SCase& c : cases)
	{
		// Larger and farther away: its rim shows around the front square either way.
		CMeshNodeInPass* behind = new CMeshNodeInPass(SceneManager, c.Pass, core::vector3df(0, 0, 5));
		scene::SMesh* behindMesh = createMesh({ createSquare(6, blue) });
		behind->setOwnMesh(behindMesh);
		behindMesh->drop();

		drawFrame();
		EXPECT_TRUE(colorIs(pixel(SIZE / 2, SIZE / 2), c.Centre)) << c.Pass;
		// Column 18 lies outside the red square but inside the blue one, so it shows blue in both
		// passes.
		EXPECT_TRUE(colorIs(pixel(18, SIZE / 2), blue)) << c.Pass;
		endFrame();
		// remove releases the root's reference and drop releases the one from new. The next case
		// then starts with only the front square.
		behind->remove();
		behind->drop();
	}
}

TEST_F(NodeDrawing, MeshWithSolidAndTransparentBuffersDrawsEachOncePerFrame)
{
	addCamera(core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
	CVeskMeshSceneNode* node = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
	scene::SMeshBuffer* solid = createSquare(2, video::SColor(255, 200, 0, 0));
	// Three units wide against the solid square's two. It uses an additive transparent material,
	// so it is queued apart from the solid buffer.
	scene::SMeshBuffer* transparent = createSquare(3, video::SColor(255, 0, 100, 0), video::EMT_TRANSPARENT_ADD_COLOR);
	// One triangle solid, two transparent: a buffer drawn twice or not at all changes the count.
	solid->Indices.set_used(3);
	scene::SMesh* mesh = createMesh({ solid, transparent });

	struct SCase
	{
		const char* Mode;
		bool OwnMesh;
	};
	const SCase cases[] = { { "own mesh", true }, { "shared mesh, node materials", false } };
	for (const SCase& c : cases)
	{
		// Both ways of giving the node the same mesh must give the same counts.
		if (c.OwnMesh)
			node->setOwnMesh(mesh);
		else
			node->setMesh(mesh);
		// Two frames per case: a count that carried over from the previous frame would show on the
		// second.
		for (int frame = 0; frame < 2; ++frame)
		{
			drawFrame();
			endFrame();
			// Triangles drawn in the last frame: 1 solid plus 2 transparent gives 3. Drawing the
			// solid buffer twice would give 4; dropping the transparent one would give 1.
			EXPECT_EQ(Driver->getPrimitiveCountDrawn(0), 3u) << c.Mode;
			// The same 2 is expected after every frame of both cases.
			EXPECT_EQ(node->getRenderCount(), 2) << c.Mode;
		}
	}
	// The test's own reference to the mesh is kept across both cases and released only at the end.
	mesh->drop();
}

namespace
{

// Green, so a seen face can be told from the magenta of the other five and from the red square.
const video::SColor SEEN_FACE_COLOR(255, 0, 255, 0);

//! A sky box whose face seenFace is green and whose other faces are magenta.
void paintSkyBox(video::IVideoDriver* driver, CVeskSkyBoxSceneNode* sky, u32 seenFace)
{
	// Each face gets its own 4 x 4 texture, named "face0" to "face5" by its index. The image can
	// be dropped once the driver has made the texture from it.
	for (u32 face = 0; face < 6; ++face)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
		image->fill(face == seenFace ? SEEN_FACE_COLOR : video::SColor(255, 255, 0, 255));
		video::ITexture* texture = driver->addTexture(core::stringc("face") + core::stringc(face), image);
		image->drop();
		sky->getMaterial(face).setTexture(0, texture);
	}
}

} // end anonymous namespace

TEST_F(NodeDrawing, SkyBoxThroughPerspectiveCameraSurroundsTheSceneBehindEverything)
{
	// Far from the origin: the box must travel with the camera to surround it.
	addCamera(core::vector3df(2000, 4, 5), core::vector3df(2000, 4, 0));
	// The square sits at the camera's target, 5 units ahead, with a side of 1.
	CVeskMeshSceneNode* square = add<CVeskMeshSceneNode>(VESK_NODE_MESH, core::vector3df(2000, 4, 0));
	const video::SColor red(255, 255, 0, 0);
	scene::SMesh* mesh = createMesh({ createSquare(1, red) });
	square->setOwnMesh(mesh);
	mesh->drop();
	// Made after the square: drawing order must not follow the tree.
	paintSkyBox(Driver, add<CVeskSkyBoxSceneNode>(VESK_NODE_SKY_BOX), 0);

	// The faces' texture is modulated by their vertex colour, so only its hue is certain here.
	auto seenFace = [](video::SColor c) { return c.getRed() < 8 && c.getBlue() < 8 && c.getGreen() > 32; };
	drawFrame();
	// The middle stays red although the sky box was added later, so the box is drawn behind the
	// scene.
	EXPECT_TRUE(colorIs(pixel(SIZE / 2, SIZE / 2), red));
	// Corners 2 pixels in from the window's edges show only the sky box, and it must be the green
	// face.
	EXPECT_TRUE(seenFace(pixel(2, 2)));
	EXPECT_TRUE(seenFace(pixel(SIZE - 3, SIZE - 3)));
	endFrame();
}

TEST_F(NodeDrawing, SkyBoxThroughOrthogonalCameraLookingDownShowsFaceFive)
{
	CVeskCameraSceneNode* camera = addCamera(core::vector3df(0, 0, 0), core::vector3df(0, -1, 0));
	// The default up vector along y would be parallel to the view direction (0, -1, 0), so z is
	// used as up instead.
	camera->setUpVector(core::vector3df(0, 0, 1));
	core::matrix4 orthogonal;
	// An orthographic view 2 units wide and high, with depth from 1 to 100.
	orthogonal.buildProjectionMatrixOrthoLH(2, 2, 1, 100);
	camera->setProjectionMatrix(orthogonal, true);

	CVeskSkyBoxSceneNode* sky = add<CVeskSkyBoxSceneNode>(VESK_NODE_SKY_BOX);
	paintSkyBox(Driver, sky, 5);
	const video::SColor faceColor = SEEN_FACE_COLOR;

	drawFrame();
	// All four corners and the middle must show face 5, so the sky box covers the whole
	// orthographic view and not just part of it.
	const s32 points[][2] = { { 0, 0 }, { SIZE - 1, 0 }, { SIZE / 2, SIZE / 2 }, { 0, SIZE - 1 }, { SIZE - 1, SIZE - 1 } };
	for (const auto& p : points)
		EXPECT_TRUE(colorIs(pixel(p[0], p[1]), faceColor)) << p[0] << "," << p[1];
	endFrame();
}

TEST_F(NodeDrawing, BillboardFacesTheCameraFromEverySide)
{
	CVeskBillboardSceneNode* billboard = add<CVeskBillboardSceneNode>(VESK_NODE_BILLBOARD);
	billboard->setSize(core::dimension2df(4, 4));
	billboard->getMaterial(0).Lighting = false; // back faces stay culled: the quad must face the camera
	const video::SColor grey(255, 64, 64, 64);
	CVeskCameraSceneNode* camera = addCamera(core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));

	// Counts non-background pixels along the middle row (across) or the middle column. This gives
	// the billboard's apparent width or height in pixels.
	auto extent = [this](bool across) {
		s32 count = 0;
		for (s32 i = 0; i < s32(SIZE); ++i)
			if (!near(across ? pixel(i, SIZE / 2) : pixel(SIZE / 2, i), BACKGROUND))
				++count;
		return count;
	};

	drawFrame();
	const s32 width = extent(true);
	const s32 height = extent(false);
	endFrame();
	// Between 8 and 56 pixels wide: the quad is drawn, and does not fill the view.
	ASSERT_GT(width, 8);
	ASSERT_LT(width, s32(SIZE) - 8);

	// Straight above (up vector along the view) included: the quad must still face the camera.
	const core::vector3df positions[] = { core::vector3df(10, 0, 0), core::vector3df(0, 10, 0),
		core::vector3df(0, 0, 10), core::vector3df(5.7735f, 5.7735f, -5.7735f) };
	// Every position is 10 units from the origin (5.7735 squared times 3 is about 100), so the
	// apparent size should match the first frame within 2 pixels. The camera's target stays at the
	// origin set by addCamera.
	for (const core::vector3df& position : positions)
	{
		camera->setPosition(position);
		drawFrame();
		EXPECT_TRUE(colorIs(pixel(SIZE / 2, SIZE / 2), grey)) << position.X << "," << position.Y << "," << position.Z;
		EXPECT_NEAR(extent(true), width, 2) << position.X << "," << position.Y << "," << position.Z;
		EXPECT_NEAR(extent(false), height, 2) << position.X << "," << position.Y << "," << position.Z;
		endFrame();
	}
}

TEST_F(NodeDrawing, AnimatedMeshDrawsItsSkinnedBoxWhereItsJointsAre)
{
	addCamera(core::vector3df(0, 0, -5), core::vector3df(0, 0, 0));
	scene::ISkinnedMesh* mesh = hxtest::createTestCharacterMesh(SceneManager);
	CVeskAnimatedMeshSceneNode* node = add<CVeskAnimatedMeshSceneNode>(VESK_NODE_ANIMATED_MESH);
	node->setMesh(mesh);
	node->setAnimationBlending(false);
	// Frame 0 has the box in the middle of the view; at frame 10 the hips have walked it ten
	// units aside, out of view.
	const s32 frames[2] = { 0, 10 };
	for (s32 frame : frames)
	{
		// A loop from the frame to itself holds the animation on that single frame.
		node->setFrameLoop(frame, frame);
		drawFrame();
		const video::SColor middle = pixel(SIZE / 2, SIZE / 2);
		endFrame();
		// The middle pixel is background only at frame 10, when the box has left the view.
		EXPECT_EQ(middle == BACKGROUND, frame == 10) << frame << ": " << middle.color;
	}
	// The node's bounding box follows the joints and is centred 10 units along x after frame 10.
	EXPECT_NEAR(node->getBoundingBox().getCenter().X, 10.f, 0.001f);
	CVeskSkinnedMeshData::detach(mesh);
	mesh->drop();
}

TEST_F(NodeDrawing, APathDrawsItsPointsAndCurveOnlyWhileItsDebugDataIsVisible)
{
	CVeskPathSceneNode* path = add<CVeskPathSceneNode>(VESK_NODE_PATH);
	core::array<core::vector3df> points;
	points.push_back(core::vector3df(-6, 0, 0));
	points.push_back(core::vector3df(6, 0, 0));
	path->setPoints(points);
	addCamera(core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
	// Counts bright green pixels in the seven rows around the middle (29 to 35). The points lie at
	// y = 0, so they project onto that band.
	auto greenPixels = [this]() {
		s32 count = 0;
		for (s32 x = 0; x < s32(SIZE); ++x)
			for (s32 y = s32(SIZE) / 2 - 3; y <= s32(SIZE) / 2 + 3; ++y)
			{
				const video::SColor colour = pixel(x, y);
				if (colour.getGreen() > 200 && colour.getBlue() < 100)
					++count;
			}
		return count;
	};

	drawFrame();
	// With no debug data visible the path draws nothing there.
	EXPECT_EQ(greenPixels(), 0);
	endFrame();
	path->setDebugDataVisible(scene::EDS_FULL);
	drawFrame();
	// The points at x = -6 and x = 6 are 10 units from the camera, so their line should cross more
	// than half the 64 columns.
	EXPECT_GT(greenPixels(), s32(SIZE) / 2) << "the line between the points and their boxes";
	EXPECT_TRUE(near(pixel(SIZE / 2, 4), BACKGROUND)) << "nothing above the curve";
	endFrame();
}
