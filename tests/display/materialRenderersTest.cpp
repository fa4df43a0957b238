// The program's material renderers drawn through Mesa's software OpenGL and read back.
#include "render/CVeskDeferredShaderMaterialRenderer.h"
#include "render/CVeskDriverExtension.h"
#include "render/veskMaterialRenderers.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdlib>
#include <string>

using namespace irr;

namespace
{

// Quads cover the whole 64-pixel window, so the centre (32,32) lies inside the texture's right,
// opaque half.
const u32 SIZE = 64;

// Each test opens a SIZE × SIZE OpenGL window with the program's renderers installed and draws
// through the driver extension, which is the material choke point.
class MaterialRenderers : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr) << "no OpenGL device; run under tests/support/with-display.sh";
		Driver = Device->getVideoDriver();
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Extension = getDriverExtension(Driver);
		ASSERT_NE(Extension, nullptr);
	}
	void TearDown() override
	{
		if (Device)
			Device->drop();
	}

	//! A texture whose left half has leftAlpha and whose right half is opaque.
	video::ITexture* makeTexture(video::SColor color, u32 leftAlpha = 255, const char* name = "test.png")
	{
		// Columns 0 to 3 get leftAlpha and columns 4 to 7 are opaque. A texture coordinate u of
		// 0.5 splits the halves, which on the quad is the middle column of the window.
		video::IImage* image = Driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 8));
		for (u32 y = 0; y < 8; ++y)
			for (u32 x = 0; x < 8; ++x)
			{
				video::SColor c = color;
				c.setAlpha(x < 4 ? leftAlpha : 255);
				image->setPixel(x, y, c);
			}
		video::ITexture* texture = Driver->addTexture(name, image);
		image->drop();
		return texture;
	}

	//! Draws a quad over the whole window at view depth 0.5 with the program's material choke point.
	void drawQuad(const video::SMaterial& material, video::SColor vertexColor = video::SColor(0xFF404040))
	{
		core::matrix4 projection;
		// A 2 × 2 orthographic view with depth 0 to 10 maps the quad from −1 to 1 onto the full
		// window.
		projection.buildProjectionMatrixOrthoLH(2.f, 2.f, 0.f, 10.f);
		Driver->setTransform(video::ETS_PROJECTION, projection);
		Driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
		Driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
		const video::S3DVertex vertices[4] = {
			video::S3DVertex(-1, 1, 0.5f, 0, 0, -1, vertexColor, 0, 0),
			video::S3DVertex(1, 1, 0.5f, 0, 0, -1, vertexColor, 1, 0),
			video::S3DVertex(1, -1, 0.5f, 0, 0, -1, vertexColor, 1, 1),
			video::S3DVertex(-1, -1, 0.5f, 0, 0, -1, vertexColor, 0, 1),
		};
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		// setMaterial receives a modifiable material, so drawing a copy lets callers pass a const
		// one.
		video::SMaterial drawn(material);
		// Going through the extension rather than the driver makes the choke point apply its
		// renderer substitution and fog handling.
		Extension->setMaterial(drawn);
		Driver->drawIndexedTriangleList(vertices, 4, indices, 2);
	}

	video::SMaterial texturedMaterial(video::ITexture* texture, video::E_MATERIAL_TYPE type)
	{
		video::SMaterial material;
		material.MaterialType = type;
		material.Lighting = false;
		material.ZBuffer = 0;
		material.setTexture(0, texture);
		return material;
	}

	video::SColor pixel(s32 x, s32 y) { return hxtest::readBackBufferPixel(x, y, SIZE); }

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	CVeskDriverExtension* Extension = nullptr;
};

// Allows 3 per channel, so an expected 200 accepts anything from 197 to 203.
bool near(video::SColor a, u32 r, u32 g, u32 b, int tolerance = 3)
{
	return std::abs(int(a.getRed()) - int(r)) <= tolerance && std::abs(int(a.getGreen()) - int(g)) <= tolerance
		&& std::abs(int(a.getBlue()) - int(b)) <= tolerance;
}

//! How many of the first GL object names are shader programs.
u32 countShaderPrograms()
{
	// Only object names 1 to 255 are probed, so a program named 256 or higher is not counted.
	u32 programs = 0;
	for (GLuint name = 1; name < 256; ++name)
		if (glIsProgram(name))
			++programs;
	return programs;
}

} // end anonymous namespace

TEST_F(MaterialRenderers, ProgramTypesHaveTheirNumbersAndNames)
{
	// The program's types take fixed numbers from 24 upward. Types 0, 12, 13, 14 and 23 have a
	// brightening renderer numbered above 26, while 24 and 1 answer −1.
	EXPECT_STREQ(Driver->getMaterialRendererName(24), "trans_vertex_alpha_and_channel");
	EXPECT_TRUE(Driver->getMaterialRenderer(24)->isTransparent());
	EXPECT_NE(Driver->getMaterialRenderer(25), nullptr);
	EXPECT_NE(Driver->getMaterialRenderer(26), nullptr);
	for (s32 type : { 0, 12, 13, 14, 23 })
		EXPECT_GT(Extension->getBrighteningRenderer(type), 26) << type;
	EXPECT_EQ(Extension->getBrighteningRenderer(24), -1);
	EXPECT_EQ(Extension->getBrighteningRenderer(1), -1);
}

TEST_F(MaterialRenderers, SolidQuadWithQuarterVertexColourShowsTheTexture)
{
	// The vertex colour 0x40 is about a quarter of full per channel. The centre is still expected
	// to show the texture's 200, 100, 50 within 3.
	video::ITexture* texture = makeTexture(video::SColor(255, 200, 100, 50));
	Driver->beginScene(true, true, video::SColor(255, 0, 0, 255));
	drawQuad(texturedMaterial(texture, video::EMT_SOLID));
	const video::SColor centre = pixel(32, 32);
	Driver->endScene();
	EXPECT_TRUE(near(centre, 200, 100, 50)) << centre.getRed() << "," << centre.getGreen() << "," << centre.getBlue();
}

TEST_F(MaterialRenderers, OneTextureTypesIgnoreASecondLayerWhenSetAgain)
{
	video::ITexture* texture = makeTexture(video::SColor(255, 200, 100, 50));
	video::ITexture* dark = makeTexture(video::SColor(255, 40, 40, 40), 255, "dark.png");
	// Each of these one-texture types is drawn alone first, then with a dark second layer set
	// twice. The centre must match the lone drawing both times.
	const video::E_MATERIAL_TYPE types[] = { video::EMT_SOLID, video::EMT_TRANSPARENT_ADD_COLOR,
		video::EMT_TRANSPARENT_ALPHA_CHANNEL, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
		video::E_MATERIAL_TYPE(EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL) };
	auto centreOf = [&](const video::SMaterial& material) {
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		drawQuad(material);
		const video::SColor centre = pixel(32, 32);
		Driver->endScene();
		return centre;
	};
	for (video::E_MATERIAL_TYPE type : types)
	{
		video::SMaterial material = texturedMaterial(texture, type);
		const video::SColor alone = centreOf(material);
		material.setTexture(1, dark);
		// Set twice in a row, the second time without a change of material.
		for (int draw = 0; draw < 2; ++draw)
		{
			const video::SColor centre = centreOf(material);
			EXPECT_TRUE(near(centre, alone.getRed(), alone.getGreen(), alone.getBlue()))
				<< "type " << type << ", draw " << draw << ": g=" << centre.getGreen() << ", alone " << alone.getGreen();
		}
	}
}

TEST_F(MaterialRenderers, StoredMaterialTypeIsUnchangedByTheChokePoint)
{
	video::SMaterial material;
	material.MaterialType = video::EMT_SOLID;
	// makeDriverMaterial answers the driver's version: solid becomes its brightening renderer and
	// lightmap stays lightmap. The material passed in keeps EMT_SOLID.
	EXPECT_EQ(Extension->makeDriverMaterial(material).MaterialType, Extension->getBrighteningRenderer(0));
	EXPECT_EQ(material.MaterialType, video::EMT_SOLID);
	material.MaterialType = video::EMT_LIGHTMAP;
	EXPECT_EQ(Extension->makeDriverMaterial(material).MaterialType, video::EMT_LIGHTMAP);
}

TEST_F(MaterialRenderers, SettingAMaterialGivesItBackAsItWas)
{
	// The choke point adapts the caller's material while the driver takes it: type, fog flag
	// and upper layers must all be back afterwards, or the next frame and a saved document see
	// the driver's material.
	video::ITexture* texture = makeTexture(video::SColor(255, 200, 100, 50));
	// Every upper texture layer is filled and the material fog flag is set opposite to the scene
	// switch, so any adaptation the choke point leaves behind would show as a difference.
	const s32 types[] = { video::EMT_SOLID, video::EMT_ONETEXTURE_BLEND, EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL,
		EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND, EVMT_MOVING_GRASS, video::EMT_LIGHTMAP };
	for (s32 type : types)
		for (bool sceneFog : { false, true })
		{
			Extension->setFogOverride(true, sceneFog);
			video::SMaterial material = texturedMaterial(texture, video::E_MATERIAL_TYPE(type));
			material.FogEnable = !sceneFog;
			for (u32 i = 1; i < video::MATERIAL_MAX_TEXTURES; ++i)
				material.setTexture(i, texture);
			const video::SMaterial before(material);
			Extension->setMaterial(material);
			EXPECT_TRUE(material == before) << "type " << type << ", scene fog " << sceneFog;
			EXPECT_EQ(material.MaterialType, type);
		}
}

TEST_F(MaterialRenderers, SceneFogSwitchOverridesTheMaterialFlagForEveryFoggingType)
{
	struct Case { bool overrideOn; bool sceneFog; bool materialFog; bool fogged; };
	// With the override on, the scene switch alone decides fog. With it off, only the material
	// flag counts.
	const Case cases[] = {
		{ true, false, true, false }, { true, true, false, true }, { true, true, true, true }, { true, false, false, false },
		// Without the override the material decides, the scene switch is not looked at.
		{ false, true, false, false }, { false, false, true, true },
	};
	const video::E_MATERIAL_TYPE types[] = { video::EMT_SOLID, video::E_MATERIAL_TYPE(EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND),
		video::E_MATERIAL_TYPE(EVMT_MOVING_GRASS) };
	video::ITexture* texture = makeTexture(video::SColor(255, 200, 100, 50));
	for (video::E_MATERIAL_TYPE type : types)
		for (const Case& c : cases)
		{
			// The fog is green, so a fogged centre shows green above 200 instead of the texture's
			// 100.
			Driver->setFog(video::SColor(255, 0, 255, 0), video::EFT_FOG_EXP, 50, 100, 8.f, false, false);
			Extension->setFogOverride(c.overrideOn, c.sceneFog);
			video::SMaterial material = texturedMaterial(texture, type);
			// The blend mixes both layers; with the same picture in each it shows that picture.
			material.setTexture(1, texture);
			material.FogEnable = c.materialFog;
			Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
			drawQuad(material);
			const video::SColor centre = pixel(32, 32);
			Driver->endScene();
			const std::string where = "type " + std::to_string(type) + " override " + std::to_string(c.overrideOn)
				+ " scene " + std::to_string(c.sceneFog) + " material " + std::to_string(c.materialFog);
			if (c.fogged)
				EXPECT_GT(centre.getGreen(), 200u) << where;
			else
				EXPECT_TRUE(near(centre, 200, 100, 50)) << where << " g=" << centre.getGreen();
		}
}

TEST_F(MaterialRenderers, MovingGrassDropsThinAlphaAndSwaysWithoutWind)
{
	if (!Driver->queryFeature(video::EVDF_ARB_GLSL))
		GTEST_SKIP() << "no GLSL";
	// The texture's left half has alpha 100; the test expects those pixels to be dropped by moving
	// grass.
	video::ITexture* texture = makeTexture(video::SColor(255, 50, 200, 50), 100);
	video::SMaterial material = texturedMaterial(texture, video::E_MATERIAL_TYPE(EVMT_MOVING_GRASS));
	Extension->setWind(1.f, 1.f);
	Extension->setFogOverride(true, false);
	// Stopping the timer lets setTime choose each frame's time, so both frames are reproducible.
	ITimer* timer = Device->getTimer();
	timer->stop();

	auto frameAt = [&](u32 time) {
		timer->setTime(time);
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		drawQuad(material);
		std::vector<u8> picture = hxtest::readBackBuffer(SIZE, SIZE);
		Driver->endScene();
		return picture;
	};
	const std::vector<u8> first = frameAt(0);
	// The bottom row does not bend: left half (alpha 100/255) is not drawn, right half is.
	const size_t bottom = size_t(SIZE - 1) * SIZE * 4;
	EXPECT_EQ(first[bottom + 4 * 8 + 1], 0u);
	EXPECT_GT(first[bottom + 4 * 56 + 1], 100u);
	// With wind set, a frame 785 time units later must differ from the first.
	const std::vector<u8> later = frameAt(785);
	EXPECT_NE(first, later);
}

TEST_F(MaterialRenderers, MovingGrassIsCompiledWhenFirstDrawn)
{
	if (!Driver->queryFeature(video::EVDF_ARB_GLSL))
		GTEST_SKIP() << "no GLSL";
	// Start-up takes the number and the base type's transparency, nothing more.
	EXPECT_EQ(countShaderPrograms(), 0u);
	// Before any drawing, no shader program exists, yet the grass type already reports the same
	// transparency as EMT_TRANSPARENT_ALPHA_CHANNEL_REF.
	EXPECT_EQ(Driver->getMaterialRenderer(EVMT_MOVING_GRASS)->isTransparent(),
		Driver->getMaterialRenderer(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF)->isTransparent());
	const u32 renderers = Driver->getMaterialRendererCount();

	video::ITexture* texture = makeTexture(video::SColor(255, 50, 200, 50));
	const video::SMaterial material = texturedMaterial(texture, video::E_MATERIAL_TYPE(EVMT_MOVING_GRASS));
	for (int frame = 0; frame < 2; ++frame)
	{
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		drawQuad(material);
		EXPECT_GT(pixel(SIZE / 2, SIZE / 2).getGreen(), 100u) << frame;
		Driver->endScene();
	}
	// After two frames there is exactly one program and one extra renderer, so the first draw
	// compiles the shader and the second reuses it.
	EXPECT_EQ(countShaderPrograms(), 1u);
	EXPECT_EQ(Driver->getMaterialRendererCount(), renderers + 1) << "built once";
}

TEST_F(MaterialRenderers, AShaderThatDoesNotCompileDrawsAsItsBaseType)
{
	// Neither source is valid GLSL, and the base type is EMT_SOLID.
	CVeskDeferredShaderMaterialRenderer* broken = new CVeskDeferredShaderMaterialRenderer(Driver, Device->getLogger(),
		"no shader", "no shader either", 0, video::EMT_SOLID);
	const s32 type = Driver->addMaterialRenderer(broken);
	broken->drop();
	const u32 renderers = Driver->getMaterialRendererCount();
	video::ITexture* texture = makeTexture(video::SColor(255, 200, 100, 50));
	Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	// White vertices are used, and the centre is expected to show the texture as the base type
	// draws it.
	drawQuad(texturedMaterial(texture, video::E_MATERIAL_TYPE(type)), video::SColor(0xFFFFFFFF));
	EXPECT_TRUE(near(pixel(SIZE / 2, SIZE / 2), 200, 100, 50));
	Driver->endScene();
	// The failed compile must add no material renderer.
	EXPECT_EQ(Driver->getMaterialRendererCount(), renderers);
}
