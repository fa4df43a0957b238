// The frame drawing's passes as the OpenGL driver sees them: the 2D pass under a given
// transformation, the light pass against the driver's limit of dynamic lights, and lit
// materials under the scene's ambient light and its lights.
#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace irr;

namespace
{

// The window is SIZE pixels square, so SIZE / 2 is the centre pixel that the lit-material test
// reads.
const u32 SIZE = 64;
const video::SColor BACKGROUND(255, 0, 0, 0);
const video::SColor GREEN(255, 0, 255, 0);

// Each test gets its own OpenGL window with the program's material renderers installed, plus a
// scene manager from createVeskSceneManager. Frames are drawn through that manager's extension,
// whose drawAll runs the passes under test.
class FrameDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Driver = Device->getVideoDriver();
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		ASSERT_NE(Extension, nullptr);
	}

	// A failed ASSERT in SetUp can leave members null, so each one is checked. The scene manager
	// is dropped before the device that created it.
	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// Creates a node of the given type code, hangs it under the root and drops the creation
	// reference. The root's child list then holds the only reference, so the returned pointer is
	// borrowed and stays valid only while the node remains in the scene.
	scene::ISceneNode* add(u32 typeCode, const core::vector3df& position)
	{
		scene::ISceneNode* node = createVeskSceneNode(typeCode, 0, SceneManager, -1, position, 0);
		SceneManager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}

	// Reads from the back buffer, so callers sample between beginScene and endScene.
	video::SColor pixel(s32 x, s32 y) const { return hxtest::readBackBufferPixel(x, y, SIZE); }

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
};

//! A screen rectangle drawn in the 2D pass, placed through the driver's 2D transformation.
class COverlayRectangle : public scene::ISceneNode
{
public:
	// The node parents itself to the root, which keeps it alive. That is why the test drops the
	// reference from new straight away.
	COverlayRectangle(scene::ISceneManager* sceneManager, const core::recti& rectangle)
		: ISceneNode(sceneManager->getRootSceneNode(), sceneManager, -1), Rectangle(rectangle)
	{
	}

	// The node registers only for the 2D pass, and only when visible. The base call still
	// registers its children.
	void OnRegisterSceneNode() override
	{
		if (IsVisible)
			registerVeskNodeForRendering(SceneManager, this, EVRP_2D);
		ISceneNode::OnRegisterSceneNode();
	}

	// The fixed rectangle goes through transform2DRectangle, so where it lands depends only on the
	// 2D transformation current during the pass.
	void render() override
	{
		video::IVideoDriver* driver = SceneManager->getVideoDriver();
		driver->draw2DRectangle(GREEN, getDriverExtension(driver)->transform2DRectangle(Rectangle));
	}

	const core::aabbox3df& getBoundingBox() const override { return Box; }

private:
	core::recti Rectangle;
	core::aabbox3df Box;
};

//! A lit square facing the camera at the origin (normal −z), white vertices, its texture
//! (and, for the two-texture blend, its second layer) a plain colour.
scene::SMesh* createLitSquare(video::E_MATERIAL_TYPE type, video::ITexture* texture)
{
	// Every vertex is white, so the lit colour comes from the texture and the lights alone.
	// Putting the same texture in layer 1 makes the two-texture blend show that single colour as
	// well.
	scene::SMeshBuffer* square = hxtest::createSquare(20, video::SColor(0xFFFFFFFF), type);
	square->Material.Lighting = true;
	square->Material.setTexture(0, texture);
	square->Material.setTexture(1, texture);
	return hxtest::createMesh({ square });
}

// Only red, green and blue are compared; alpha read back from the buffer is ignored.
bool isColor(video::SColor actual, video::SColor expected)
{
	return actual.getRed() == expected.getRed() && actual.getGreen() == expected.getGreen() &&
		actual.getBlue() == expected.getBlue();
}

// Allows 4 per channel, so an expected 100 accepts anything from 96 to 104.
bool isNear(video::SColor actual, video::SColor expected)
{
	auto close = [](u32 a, u32 b) { return (a > b ? a - b : b - a) <= 4; };
	return close(actual.getRed(), expected.getRed()) && close(actual.getGreen(), expected.getGreen())
		&& close(actual.getBlue(), expected.getBlue());
}

} // end anonymous namespace

TEST_F(FrameDrawing, TwoDimensionalPassIsDrawnUnderTheGivenTransformationOnly)
{
	(new COverlayRectangle(SceneManager, core::recti(0, 0, 16, 16)))->drop();
	// Maps x to 0.5x + 32, so the rectangle (0,0)-(16,16) is drawn at (32,32)-(40,40).
	core::matrix4 shiftedAndHalved;
	shiftedAndHalved.setScale(core::vector3df(0.5f, 0.5f, 1.f));
	shiftedAndHalved.setTranslation(core::vector3df(32.f, 32.f, 0.f));

	struct SCase
	{
		const core::matrix4* Transformation;
		core::position2di Inside;
		core::position2di Outside[2];
	};
	// With no transformation, (8,8) is inside while (20,20) and (36,36) are outside. Under the
	// transformation, (36,36) is inside while (8,8), the untransformed spot, and (44,44), past the
	// halved edge, are outside.
	const SCase cases[] = {
		{ nullptr, { 8, 8 }, { { 20, 20 }, { 36, 36 } } },
		{ &shiftedAndHalved, { 36, 36 }, { { 8, 8 }, { 44, 44 } } },
	};
	CVeskDriverExtension* driverExtension = getDriverExtension(Driver);
	for (const SCase& c : cases)
	{
		Driver->beginScene(true, true, BACKGROUND);
		// The third argument is the 2D transformation for this frame's 2D pass; null draws it
		// untransformed.
		Extension->drawAll(0, 0, c.Transformation);
		EXPECT_TRUE(isColor(pixel(c.Inside.X, c.Inside.Y), GREEN)) << (c.Transformation ? "transformed" : "plain");
		for (const core::position2di& outside : c.Outside)
			EXPECT_TRUE(isColor(pixel(outside.X, outside.Y), BACKGROUND)) << outside.X << "," << outside.Y;
		Driver->endScene();
		// The transformation belongs to the one pass; later 2D drawing is not moved.
		EXPECT_EQ(driverExtension->get2DTransformation(), nullptr);
	}
}

TEST_F(FrameDrawing, OnlyTheNearestLightsTheDriverCanTakeAreAdded)
{
	// The test needs a driver that takes at least one light but fewer than the twelve placed, so
	// that a real choice of lights is made.
	const u32 limit = Driver->getMaximalDynamicLightAmount();
	// The distances are all different, so the nearest `limit` of them form one unambiguous set.
	const u32 distances[] = { 70, 20, 90, 40, 10, 100, 110, 30, 60, 120, 80, 50 };
	const u32 count = sizeof(distances) / sizeof(distances[0]);
	if (limit == 0 || limit >= count)
		GTEST_SKIP() << "the driver takes " << limit << " lights";

	CVeskCameraSceneNode* camera = static_cast<CVeskCameraSceneNode*>(add(VESK_NODE_CAMERA, core::vector3df(0, 0, 0)));
	camera->setTarget(core::vector3df(0, 0, 1));
	SceneManager->setActiveCamera(camera);
	// Lights behind the camera too: distance decides, not the view.
	for (u32 i = 0; i < count; ++i)
		add(VESK_NODE_LIGHT, core::vector3df(0, 0, (i % 2 ? -1.f : 1.f) * f32(distances[i])));

	Driver->beginScene(true, true, BACKGROUND);
	Extension->drawAll(0);
	Driver->endScene();

	ASSERT_EQ(Driver->getDynamicLightCount(), limit);
	std::vector<u32> added;
	for (u32 i = 0; i < limit; ++i)
		added.push_back(u32(fabsf(Driver->getDynamicLight(i).Position.Z) + 0.5f));
	std::sort(added.begin(), added.end());
	std::vector<u32> nearest(distances, distances + count);
	std::sort(nearest.begin(), nearest.end());
	// With a limit of 8 the expected set is 10 to 80, whichever side of the camera each light sits
	// on.
	nearest.resize(limit);
	EXPECT_EQ(added, nearest);
}

TEST_F(FrameDrawing, LitMaterialsShowFourTimesTheSceneAmbientAndDynamicLight)
{
	// Both GLSL and ARB fragment programs are required, otherwise the test is skipped.
	if (!Driver->queryFeature(video::EVDF_ARB_GLSL) || !Driver->queryFeature(video::EVDF_ARB_FRAGMENT_PROGRAM_1))
		GTEST_SKIP() << "no shader programs";
	const video::SColor textureColour(255, 200, 100, 50);
	video::IImage* image = Driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
	image->fill(textureColour);
	video::ITexture* texture = Driver->addTexture("plain.png", image);
	image->drop();

	// The camera looks from z = −10 toward the origin. The square faces it with normal −z, and the
	// sun shines along +z onto that face.
	CVeskCameraSceneNode* camera = static_cast<CVeskCameraSceneNode*>(add(VESK_NODE_CAMERA, core::vector3df(0, 0, -10)));
	camera->setTarget(core::vector3df(0, 0, 0));
	SceneManager->setActiveCamera(camera);
	CVeskLightSceneNode* sun = static_cast<CVeskLightSceneNode*>(add(VESK_NODE_LIGHT, core::vector3df(0, 0, 0)));
	sun->setLightType(video::ELT_DIRECTIONAL);
	sun->setDirection(core::vector3df(0, 0, 1));
	CVeskMeshSceneNode* square = static_cast<CVeskMeshSceneNode*>(add(VESK_NODE_MESH, core::vector3df(0, 0, 0)));

	// Moving grass weighs its directional light by a further quarter.
	struct SCase
	{
		f32 Ambient;
		f32 Light;
		f32 Visible;
		f32 VisibleOnGrass;
	};
	// Visible is four times ambient plus light, for example 4 × (0.0625 + 0.0625) = 0.5. On grass
	// the light counts only a quarter, giving 4 × 0.0625 + 0.0625 = 0.3125.
	const SCase cases[] = {
		{ 0.f, 0.f, 0.f, 0.f },
		{ 0.25f, 0.f, 1.f, 1.f },
		{ 0.f, 0.25f, 1.f, 0.25f },
		{ 0.0625f, 0.0625f, 0.5f, 0.3125f },
	};
	const video::E_MATERIAL_TYPE types[] = { video::EMT_SOLID, video::E_MATERIAL_TYPE(EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND),
		video::E_MATERIAL_TYPE(EVMT_MOVING_GRASS) };
	for (video::E_MATERIAL_TYPE type : types)
	{
		scene::SMesh* mesh = createLitSquare(type, texture);
		// The node keeps the mesh, so the local reference is dropped; each material type replaces
		// the previous mesh.
		square->setOwnMesh(mesh);
		mesh->drop();
		for (const SCase& c : cases)
		{
			SceneManager->setAmbientLight(video::SColorf(c.Ambient, c.Ambient, c.Ambient, 1.f));
			sun->getLightData().DiffuseColor = video::SColorf(c.Light, c.Light, c.Light, 1.f);
			Driver->beginScene(true, true, BACKGROUND);
			Extension->drawAll(0);
			const video::SColor centre = pixel(SIZE / 2, SIZE / 2);
			Driver->endScene();

			const f32 visible = s32(type) == EVMT_MOVING_GRASS ? c.VisibleOnGrass : c.Visible;
			// The texture colour is scaled by visible and rounded; visible 0.5 expects (100, 50,
			// 25).
			const video::SColor expected(255, u32(200 * visible + 0.5f), u32(100 * visible + 0.5f), u32(50 * visible + 0.5f));
			EXPECT_TRUE(isNear(centre, expected)) << "type " << type << ", ambient " << c.Ambient << ", light " << c.Light
				<< ": (" << centre.getRed() << ", " << centre.getGreen() << ", " << centre.getBlue() << ")";
		}
	}
}
