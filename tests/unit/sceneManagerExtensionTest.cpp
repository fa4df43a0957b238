// The scene manager's extension: its lifetime, the scene settings as root attributes, and the
// render passes of the frame drawing.
#include "scene/CVeskSceneRuntime.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/ISceneDrawCallbacks.h"
#include "render/veskRenderPass.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

// Each test gets its own null device, a scene manager made by createVeskSceneManager, that
// manager's extension and an empty attribute set. TearDown drops what SetUp created.
class SceneManagerExtension : public ::testing::Test
{
protected:
	// The ASSERTs end the test at once if the device, the manager or the extension could not be
	// had. The extension is looked up on the manager rather than created, so the fixture never
	// drops it.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
		ASSERT_NE(SceneManager, nullptr);
		Extension = getSceneExtension(SceneManager);
		ASSERT_NE(Extension, nullptr);
		Attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	}

	// Each pointer is checked before its drop because a test may drop a member itself and set it
	// to null, as the lifetime test does with SceneManager. The attributes and the manager come
	// from the device, so they are dropped before it.
	void TearDown() override
	{
		if (Attributes)
			Attributes->drop();
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// Returns the names in index order, so tests compare the order in which attributes were
	// written and not only which ones exist.
	std::vector<std::string> attributeNames() const
	{
		std::vector<std::string> names;
		for (u32 i = 0; i < Attributes->getAttributeCount(); ++i)
			names.push_back(Attributes->getAttributeName(s32(i)));
		return names;
	}

	// Looks an attribute up by name, whatever its position or type.
	bool written(const char* name) const { return Attributes->existsAttribute(name); }

	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	// Held without a reference of its own; it stays valid only while SceneManager lives.
	CVeskSceneManagerExtension* Extension = nullptr;
	io::IAttributes* Attributes = nullptr;
};

// Checks all six switches and every parameter. The arguments follow the order the tests read them
// in, not the struct's order. The streamed index names the switch that differs.
void expectPostEffects(const SVeskSceneSettings::SPostEffects& effects, const bool flags[6], s32 bloomIterations,
	s32 blurIterations, u32 colorizeColor, f32 treshold, f32 intensity, f32 radiusA, f32 radiusB)
{
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(effects.Enabled[i], flags[i]) << i;
	EXPECT_EQ(effects.BloomBlurIterations, bloomIterations);
	EXPECT_EQ(effects.BlurIterations, blurIterations);
	EXPECT_EQ(effects.ColorizeColor.color, colorizeColor);
	EXPECT_FLOAT_EQ(effects.BloomTreshold, treshold);
	EXPECT_FLOAT_EQ(effects.VignetteIntensity, intensity);
	EXPECT_FLOAT_EQ(effects.VignetteRadiusA, radiusA);
	EXPECT_FLOAT_EQ(effects.VignetteRadiusB, radiusB);
}

} // end anonymous namespace

// getSceneExtension gives null for the device's stock manager and for null, so callers must check
// its result. The manager holds the only reference to itself, and the extension holds none. Once
// the manager goes, the extension's back pointer reads null.
TEST_F(SceneManagerExtension, DiesWithItsManagerAndIsFoundOnlyOnManagersMadeForIt)
{
	EXPECT_EQ(getSceneExtension(Device->getSceneManager()), nullptr);
	EXPECT_EQ(getSceneExtension(nullptr), nullptr);
	EXPECT_EQ(Extension->getSceneManager(), SceneManager);

	// The manager must not be kept alive by its extension, and must release it.
	EXPECT_EQ(SceneManager->getReferenceCount(), 1);
	// The grab keeps the extension alive past the manager. Without it, the drop below would free
	// the extension together with the manager.
	Extension->grab();
	SceneManager->drop();
	SceneManager = nullptr;
	EXPECT_EQ(Extension->getReferenceCount(), 1);
	EXPECT_EQ(Extension->getSceneManager(), nullptr);
	// Drawing through an extension whose manager is gone must return without touching the freed
	// manager.
	Extension->drawAll(0);
	Extension->drop();
}

TEST_F(SceneManagerExtension, ItsNodeFactoryMakesTheProgramsNodesByTypeName)
{
	scene::ISceneNode* node = SceneManager->addSceneNode("fmsh");
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->getParent(), SceneManager->getRootSceneNode());
	EXPECT_NE(dynamic_cast<CVeskMeshSceneNode*>(node), nullptr);
	EXPECT_EQ(node->getReferenceCount(), 1);
	EXPECT_EQ(SceneManager->addSceneNode("nope"), nullptr);
}

// These values must match a default-constructed SVeskSceneSettings, because the settings tests
// compare fresh managers against that record.
TEST_F(SceneManagerExtension, NewManagerHasTheDefaultSettings)
{
	const SVeskSceneSettings& settings = Extension->getSettings();
	EXPECT_EQ(settings.BackgroundColor.color, 0x80414141u);
	EXPECT_FLOAT_EQ(settings.Gravity, 10.f);
	EXPECT_FALSE(settings.Fog.Enabled);
	EXPECT_EQ(settings.Fog.Color.color, 0xFFC8C8C8u);
	EXPECT_FLOAT_EQ(settings.Fog.Density, 0.007f);
	EXPECT_FALSE(settings.Wind.Enabled);
	EXPECT_FLOAT_EQ(settings.Wind.Speed, 1.f);
	EXPECT_FLOAT_EQ(settings.Wind.Strength, 2.f);
	EXPECT_FALSE(settings.Shadows.Enabled);
	EXPECT_FLOAT_EQ(settings.Shadows.Bias1, 0.001f);
	EXPECT_FLOAT_EQ(settings.Shadows.Bias2, 0.005f);
	EXPECT_FLOAT_EQ(settings.Shadows.BackfaceBias, 0.5f);
	EXPECT_FLOAT_EQ(settings.Shadows.Opacity, 0.5f);
	EXPECT_FLOAT_EQ(settings.Shadows.DetailFactor, 0.2f);

	// Value-initialised, so all six switches are false.
	const bool flags[6] = {};
	expectPostEffects(settings.PostEffects, flags, 2, 2, 0xFFFF0000u, 0.7f, 0.8f, 0.4f, 0.55f);
	EXPECT_FALSE(settings.PostEffects.isAnyEnabled());
}

// The braced list fills the struct in declaration order: switches, bloom iterations, bloom
// threshold, blur iterations, colour, vignette intensity, radius A, radius B. For example, 3 lands
// in BloomBlurIterations, 0.25 in BloomTreshold and 4 in BlurIterations. Reordering the struct's
// members would silently shift these values, and this test catches that.
TEST_F(SceneManagerExtension, PostEffectSettingsKeepEachValueInItsPlace)
{
	const bool flags[6] = { false, true, false, false, true, false };
	Extension->getSettings().PostEffects = { { false, true, false, false, true, false }, 3, 0.25f, 4,
		video::SColor(0xFF00FF00), 0.5f, 0.75f, 0.9f };
	const SVeskSceneSettings::SPostEffects& effects = Extension->getSettings().PostEffects;
	expectPostEffects(effects, flags, 3, 4, 0xFF00FF00u, 0.25f, 0.5f, 0.75f, 0.9f);
	EXPECT_TRUE(effects.isAnyEnabled());
}

// With default settings, fog, wind, shadows and all effects are off. Each of them writes only its
// switch, giving 12 names in a fixed order.
TEST_F(SceneManagerExtension, DisabledFogWindAndShadowsWriteNoParameters)
{
	Extension->serializeAttributes(Attributes);
	const std::vector<std::string> expected = {
		"AmbientLight", "BackgroundColor", "Gravity", "Fog", "Wind", "Realtime Shadows",
		"Bloom", "Black and White", "Invert", "Blur", "Colorize", "Vignette"
	};
	EXPECT_EQ(attributeNames(), expected);
}

// An enabled feature writes its parameters right after its switch. Shadows write Opacity and
// DetailFactor before the three biases, which is not their struct order. The shadow list fills
// Enabled, Bias1, Bias2, BackfaceBias, Opacity, DetailFactor in that order, so its fourth number,
// 0.4, is the one read back as "Shadow Opacity". Blur and Colorize stay off and write no
// parameters.
TEST_F(SceneManagerExtension, EnabledSettingsWriteTheirParametersAfterTheirSwitch)
{
	SVeskSceneSettings& settings = Extension->getSettings();
	settings.Fog = { true, video::SColor(0xFF102030), 0.5f };
	settings.Wind = { true, 3.f, 4.f };
	settings.Shadows = { true, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f };
	settings.PostEffects.Enabled[EVPE_BLOOM] = true;
	settings.PostEffects.Enabled[EVPE_VIGNETTE] = true;
	settings.PostEffects.BloomBlurIterations = 5;
	settings.PostEffects.BloomTreshold = 0.6f;
	Extension->serializeAttributes(Attributes);
	const std::vector<std::string> expected = {
		"AmbientLight", "BackgroundColor", "Gravity", "Fog", "FogColor", "FogDensity",
		"Wind", "WindSpeed", "WindStrength", "Realtime Shadows", "Shadow Opacity", "Shadow DetailFactor",
		"Shadow Bias1", "Shadow Bias2", "Shadow BackfaceBias",
		"Bloom", "Bloom_BlurIterations", "Bloom_Treshold", "Black and White", "Invert", "Blur", "Colorize",
		"Vignette", "Vignette_Intensity", "Vignette_RadiusA", "Vignette_RadiusB"
	};
	EXPECT_EQ(attributeNames(), expected);
	EXPECT_EQ(Attributes->getAttributeAsInt("Bloom_BlurIterations"), 5);
	EXPECT_FLOAT_EQ(Attributes->getAttributeAsFloat("Shadow Opacity"), 0.4f);
}

// The root gets a name and ID so that the ID-and-name case has something to write. Attributes are
// cleared before each case, so after the loop they hold only the last case's output; that is where
// "Id" 7 and "Name" root are checked.
TEST_F(SceneManagerExtension, OptionFlagsChooseWhatIsWritten)
{
	SceneManager->getRootSceneNode()->setName("root");
	SceneManager->getRootSceneNode()->setID(7);
	struct SCase
	{
		s32 Flags;
		const char* First;
		bool Settings;
		bool PostEffects;
	};
	// Case by case: flag 0 writes everything; FOR_EDITOR drops the effects; adding
	// POST_EFFECTS_ONLY writes only the effects, starting at "Bloom"; WITH_ID_AND_NAME puts "Id"
	// before everything else.
	const SCase cases[] = {
		{ 0, "AmbientLight", true, true },
		{ io::EARWF_FOR_EDITOR, "AmbientLight", true, false },
		{ io::EARWF_FOR_EDITOR | CVeskSceneManagerExtension::ATTRIBUTES_POST_EFFECTS_ONLY, "Bloom", false, true },
		{ CVeskSceneManagerExtension::ATTRIBUTES_WITH_ID_AND_NAME, "Id", true, true },
	};
	for (const SCase& c : cases)
	{
		Attributes->clear();
		io::SAttributeReadWriteOptions options;
		options.Flags = c.Flags;
		Extension->serializeAttributes(Attributes, &options);
		ASSERT_GT(Attributes->getAttributeCount(), 0u) << c.Flags;
		EXPECT_STREQ(Attributes->getAttributeName(0), c.First) << c.Flags;
		EXPECT_EQ(written("Gravity"), c.Settings) << c.Flags;
		EXPECT_EQ(written("Realtime Shadows"), c.Settings) << c.Flags;
		EXPECT_EQ(written("Vignette"), c.PostEffects) << c.Flags;
	}
	EXPECT_EQ(Attributes->getAttributeAsInt("Id"), 7);
	EXPECT_EQ(Attributes->getAttributeAsString("Name"), core::stringc("root"));
}

// A value after a switch is taken only when its name matches. In the second case "Gravity" sits
// where the iteration count would be, so the count keeps its default of 2. "Bloom_Treshold" is
// still found and read as 0.3 in both cases.
TEST_F(SceneManagerExtension, EffectParametersAreTakenByPositionAndName)
{
	struct SCase
	{
		const char* Description;
		const char* SecondName;
		s32 ExpectedIterations;
	};
	const SCase cases[] = {
		{ "parameter right after the switch", "Bloom_BlurIterations", 9 },
		{ "other name at the parameter's position", "Gravity", 2 },
	};
	for (const SCase& c : cases)
	{
		// A fresh extension for each case, so settings read in the first case cannot leak into the
		// second. It is dropped at the end of the loop body.
		CVeskSceneManagerExtension* extension = new CVeskSceneManagerExtension(SceneManager);
		Attributes->clear();
		Attributes->addBool("Bloom", true);
		Attributes->addInt(c.SecondName, 9);
		Attributes->addFloat("Bloom_Treshold", 0.3f);
		extension->deserializeAttributes(Attributes);
		const SVeskSceneSettings::SPostEffects& effects = extension->getSettings().PostEffects;
		EXPECT_TRUE(effects.Enabled[0]) << c.Description;
		EXPECT_EQ(effects.BloomBlurIterations, c.ExpectedIterations) << c.Description;
		EXPECT_FLOAT_EQ(effects.BloomTreshold, 0.3f) << c.Description;
		extension->drop();
	}
}

// Every field is changed from its default. The attributes are then read into a second manager and
// written out again; index by index, the names and values must match the first write.
TEST_F(SceneManagerExtension, AttributesWrittenByOneManagerSetUpAnother)
{
	SceneManager->setAmbientLight(video::SColorf(0.1f, 0.2f, 0.3f, 1.f));
	SVeskSceneSettings& settings = Extension->getSettings();
	settings.BackgroundColor = video::SColor(0xFF010203);
	settings.Gravity = 3.5f;
	settings.Fog = { true, video::SColor(0xFF102030), 0.5f };
	settings.Wind = { true, 3.f, 4.f };
	settings.Shadows = { true, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f };
	settings.PostEffects = { { false, false, true, true, true, true }, 5, 0.6f, 6, video::SColor(0xFF0000FF),
		0.7f, 0.3f, 0.45f };
	Extension->serializeAttributes(Attributes);

	scene::ISceneManager* other = createVeskSceneManager(Device);
	CVeskSceneManagerExtension* otherExtension = getSceneExtension(other);
	// The root is moved and scaled beforehand; the checks after reading show that deserializing
	// puts the root back at the origin with unit scale.
	other->getRootSceneNode()->setPosition(core::vector3df(1, 2, 3));
	other->getRootSceneNode()->setScale(core::vector3df(2, 2, 2));
	otherExtension->deserializeAttributes(Attributes);

	io::IAttributes* again = Device->getFileSystem()->createEmptyAttributes();
	otherExtension->serializeAttributes(again);
	ASSERT_EQ(again->getAttributeCount(), Attributes->getAttributeCount());
	for (u32 i = 0; i < again->getAttributeCount(); ++i)
	{
		EXPECT_STREQ(again->getAttributeName(s32(i)), Attributes->getAttributeName(s32(i)));
		EXPECT_EQ(again->getAttributeAsString(s32(i)), Attributes->getAttributeAsString(s32(i))) << again->getAttributeName(s32(i));
	}
	again->drop();
	EXPECT_EQ(other->getRootSceneNode()->getPosition(), core::vector3df(0, 0, 0));
	EXPECT_EQ(other->getRootSceneNode()->getScale(), core::vector3df(1, 1, 1));
	other->drop();
}

namespace
{

//! Registers for the given passes and logs, when drawn, its name and the pass reported then.
class CPassRecorder : public scene::ISceneNode
{
public:
	// The node is parented to the root so that the manager's registration walk reaches it. A unit
	// box around its position gives the camera something to cull against.
	CPassRecorder(scene::ISceneManager* sceneManager, const char* name, std::vector<u32> passes,
		std::vector<std::string>& log, const core::vector3df& position = core::vector3df(0, 0, 0))
		: ISceneNode(sceneManager->getRootSceneNode(), sceneManager, -1, position), Passes(passes), Log(log)
	{
		setName(name);
		Box = core::aabbox3df(-1, -1, -1, 1, 1, 1);
	}

	// Asks once for each listed pass and keeps each answer in Taken. The base call then registers
	// the children.
	void OnRegisterSceneNode() override
	{
		for (u32 pass : Passes)
			Taken.push_back(registerVeskNodeForRendering(SceneManager, this, pass));
		ISceneNode::OnRegisterSceneNode();
	}

	// The pass is read at draw time, which shows the pass each list is drawn under and not the one
	// the node asked for.
	void render() override
	{
		Log.push_back(std::string(getName()) + ":" + std::to_string(getVeskCurrentRenderPass(SceneManager)));
	}

	const core::aabbox3df& getBoundingBox() const override { return Box; }

	// One entry per requested pass, in request order, for each frame the node is registered in.
	std::vector<bool> Taken;

private:
	std::vector<u32> Passes;
	std::vector<std::string>& Log;
	core::aabbox3df Box;
};

} // end anonymous namespace

// All nodes are dropped right after creation, leaving the root as their only owner. Late passes
// report their normal pass: "lateSolid" draws under 5 like "solid", and "lateTransparent" under 7
// like "transparent".
TEST_F(SceneManagerExtension, PassesAreDrawnInOrderAndLatePassesReportTheirNormalPass)
{
	std::vector<std::string> log;
	// Made in reverse order, so that registration order cannot pass for drawing order.
	const std::pair<const char*, u32> nodes[] = {
		{ "overlay", EVRP_2D }, { "lateTransparent", EVRP_TRANSPARENT_LATE }, { "lateSolid", EVRP_SOLID_LATE },
		{ "transparent", EVRP_TRANSPARENT }, { "solid", EVRP_SOLID }, { "sky", EVRP_SKY_BOX },
		{ "light", EVRP_LIGHT }, { "camera", EVRP_CAMERA }, { "pre", EVRP_PRE_PASS },
	};
	// This pins the reason "light" is missing from the expected log: the null driver accepts no
	// dynamic lights.
	ASSERT_EQ(Device->getVideoDriver()->getMaximalDynamicLightAmount(), 0u);
	for (const auto& node : nodes)
		(new CPassRecorder(SceneManager, node.first, { node.second }, log))->drop();

	// Outside drawAll the current pass reads EVRP_NONE, both before a frame and after one.
	EXPECT_EQ(Extension->getCurrentRenderPass(), u32(EVRP_NONE));
	Extension->drawAll(0);
	// The null driver takes no dynamic lights, so the light pass draws none.
	const std::vector<std::string> expected = {
		"pre:0", "camera:1", "sky:3", "solid:5", "transparent:7",
		"lateSolid:5", "lateTransparent:7", "overlay:8"
	};
	EXPECT_EQ(log, expected);
	EXPECT_EQ(Extension->getCurrentRenderPass(), u32(EVRP_NONE));
	EXPECT_EQ(SceneManager->getParameters()->getAttributeAsInt("drawn"), 1);

	// The lists are emptied: the next frame draws each node once again.
	log.clear();
	// A second frame with the same nodes draws as many entries, because the lists are emptied
	// after each frame and the nodes register again.
	Extension->drawAll(16);
	EXPECT_EQ(log.size(), expected.size());
}

// Passes 9, EVRP_NONE and 200 are refused, and so is the second camera request. Only the first
// camera request is taken, so the node draws once under pass 1. "calls" counts all five requests
// and "culled" counts the four refused ones.
TEST_F(SceneManagerExtension, UnknownPassesAreRefusedAndCamerasRegisterOnce)
{
	std::vector<std::string> log;
	CPassRecorder* node = new CPassRecorder(SceneManager, "n", { 9, EVRP_NONE, 200, EVRP_CAMERA, EVRP_CAMERA }, log);
	Extension->drawAll(0);
	EXPECT_EQ(node->Taken, std::vector<bool>({ false, false, false, true, false }));
	EXPECT_EQ(log, std::vector<std::string>({ "n:1" }));
	EXPECT_EQ(SceneManager->getParameters()->getAttributeAsInt("calls"), 5);
	EXPECT_EQ(SceneManager->getParameters()->getAttributeAsInt("culled"), 4);
	node->drop();
}

// The camera sits at the origin and looks along +z. Transparent nodes are drawn farthest first:
// far at 50, middle at 20, near at 5. "middle" also asked for the late transparent pass, so it
// draws a second time afterwards, again reporting 7.
TEST_F(SceneManagerExtension, TransparentNodesAreDrawnBackToFront)
{
	std::vector<std::string> log;
	scene::ICameraSceneNode* camera = SceneManager->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
	ASSERT_NE(camera, nullptr);
	(new CPassRecorder(SceneManager, "near", { EVRP_TRANSPARENT }, log, core::vector3df(0, 0, 5)))->drop();
	(new CPassRecorder(SceneManager, "far", { EVRP_TRANSPARENT }, log, core::vector3df(0, 0, 50)))->drop();
	(new CPassRecorder(SceneManager, "middle", { EVRP_TRANSPARENT_LATE, EVRP_TRANSPARENT }, log, core::vector3df(0, 0, 20)))->drop();
	Extension->drawAll(0);
	// The stock camera registers with the engine's own lists, not ours.
	EXPECT_EQ(log, std::vector<std::string>({ "far:7", "middle:7", "near:7", "middle:7" }));
}

// The node is queued twice but drawn once and removed once. Queuing leaves it attached until the
// frame ends. After the test's own drop, the root holds the last reference, so the removal after
// drawAll frees it.
TEST_F(SceneManagerExtension, QueuedNodesAreRemovedAfterTheFrame)
{
	std::vector<std::string> log;
	CPassRecorder* node = new CPassRecorder(SceneManager, "n", { EVRP_SOLID }, log);
	getSceneRuntime(SceneManager)->addToDeletionQueue(node);
	getSceneRuntime(SceneManager)->addToDeletionQueue(node);
	EXPECT_EQ(node->getParent(), SceneManager->getRootSceneNode());
	node->drop();
	Extension->drawAll(0);
	EXPECT_EQ(log, std::vector<std::string>({ "n:5" }));
	EXPECT_TRUE(SceneManager->getRootSceneNode()->getChildren().empty());
}

// An unchanged reference count shows that the root was not grabbed into the queue.
TEST_F(SceneManagerExtension, TheRootIsNeverQueuedForDeletion)
{
	// The root is the scene manager itself: queued, it would hold the manager that holds the
	// queue, and a scene that is not drawn again would never go.
	const s32 references = SceneManager->getReferenceCount();
	getSceneRuntime(SceneManager)->addToDeletionQueue(SceneManager->getRootSceneNode());
	EXPECT_EQ(SceneManager->getReferenceCount(), references);
}

// On the stock manager, EVRP_SOLID_LATE is accepted and drawn as the engine's solid pass (5),
// while the pre-pass and 2D requests are refused. Outside drawing, the pass reads EVRP_NONE there
// too. The node is removed explicitly because the device's manager outlives this test's log.
TEST_F(SceneManagerExtension, ManagerWithoutExtensionTakesThePassesTheEngineKnows)
{
	scene::ISceneManager* stock = Device->getSceneManager();
	std::vector<std::string> log;
	CPassRecorder* node = new CPassRecorder(stock, "n", { EVRP_SOLID_LATE, EVRP_PRE_PASS, EVRP_2D }, log);
	stock->drawAll();
	EXPECT_EQ(node->Taken, std::vector<bool>({ true, false, false }));
	EXPECT_EQ(log, std::vector<std::string>({ "n:5" }));
	EXPECT_EQ(getVeskCurrentRenderPass(stock), u32(EVRP_NONE));
	node->remove();
	node->drop();
}

namespace
{

//! Logs its two hooks in the same log as the recorders, with the pass reported then.
class CCallbackRecorder : public ISceneDrawCallbacks
{
public:
	CCallbackRecorder(scene::ISceneManager* sceneManager, std::vector<std::string>& log)
		: SceneManager(sceneManager), Log(log)
	{
	}

	void afterShadowPass(video::IVideoDriver* driver) override { record("afterShadow", driver); }
	void beforeSolidPass(video::IVideoDriver* driver) override { record("beforeSolid", driver); }

private:
	void record(const char* name, video::IVideoDriver* driver)
	{
		// Marks the entry when the hook receives a driver other than the manager's, so the
		// expected logs also check the driver argument.
		const bool rightDriver = driver == SceneManager->getVideoDriver();
		Log.push_back(std::string(name) + (rightDriver ? "" : "(other driver)"));
	}

	scene::ISceneManager* SceneManager;
	std::vector<std::string>& Log;
};

//! A pre-pass node that draws the frame's registered lists again from its own render, as a
//! reflection does.
class CRedrawingPrePassNode : public CPassRecorder
{
public:
	// During the pre-pass it draws the frame's lists again with its own callbacks. It then records
	// the current pass, to check that redrawing restores EVRP_PRE_PASS.
	CRedrawingPrePassNode(scene::ISceneManager* sceneManager, std::vector<std::string>& log, ISceneDrawCallbacks* callbacks)
		: CPassRecorder(sceneManager, "pre", { EVRP_PRE_PASS }, log), Callbacks(callbacks)
	{
	}

	void render() override
	{
		CPassRecorder::render();
		getSceneExtension(SceneManager)->drawRegisteredNodes(Callbacks);
		PassAfterRedrawing = getVeskCurrentRenderPass(SceneManager);
	}

	u32 PassAfterRedrawing = EVRP_NONE;

private:
	ISceneDrawCallbacks* Callbacks;
};

} // end anonymous namespace

// beforeSolid fires just before the solid pass, and afterShadow fires after the shadow pass and
// before the transparent one. No hook fires around the late solid pass.
TEST_F(SceneManagerExtension, DrawCallbacksSurroundTheSolidAndShadowPasses)
{
	std::vector<std::string> log;
	const std::pair<const char*, u32> nodes[] = {
		{ "overlay", EVRP_2D }, { "lateSolid", EVRP_SOLID_LATE }, { "transparent", EVRP_TRANSPARENT },
		{ "shadow", EVRP_SHADOW }, { "solid", EVRP_SOLID }, { "sky", EVRP_SKY_BOX },
	};
	for (const auto& node : nodes)
		(new CPassRecorder(SceneManager, node.first, { node.second }, log))->drop();
	CCallbackRecorder callbacks(SceneManager, log);

	Extension->drawAll(0, &callbacks);
	const std::vector<std::string> expected = {
		"sky:3", "beforeSolid", "solid:5", "shadow:6", "afterShadow", "transparent:7", "lateSolid:5", "overlay:8"
	};
	EXPECT_EQ(log, expected);

	// Without callbacks the passes are drawn alone.
	log.clear();
	Extension->drawAll(16);
	EXPECT_EQ(log, std::vector<std::string>({ "sky:3", "solid:5", "shadow:6", "transparent:7", "lateSolid:5", "overlay:8" }));
}

// Over two frames, the redraw from the pre-pass and the normal drawing both show each list once:
// the lists are not re-registered, and the 2D pass is left out of the redraw. The mesh node's
// render count and the "calls" and "drawn" parameters are the same in both frames.
TEST_F(SceneManagerExtension, RegisteredNodesCanBeDrawnAgainWithinTheFrame)
{
	std::vector<std::string> log;
	CCallbackRecorder callbacks(SceneManager, log);
	(new CPassRecorder(SceneManager, "overlay", { EVRP_2D }, log))->drop();
	(new CPassRecorder(SceneManager, "transparent", { EVRP_TRANSPARENT }, log))->drop();
	(new CPassRecorder(SceneManager, "solid", { EVRP_SOLID }, log))->drop();
	CRedrawingPrePassNode* pre = new CRedrawingPrePassNode(SceneManager, log, &callbacks);

	// A one-vertex, one-index buffer gives the mesh node something to draw. After setOwnMesh,
	// dropping the test's reference leaves the node as the mesh's holder.
	scene::SMesh* mesh = new scene::SMesh();
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	buffer->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, 0, -1, video::SColor(0xFF404040), 0, 0));
	buffer->Indices.push_back(0);
	buffer->recalculateBoundingBox();
	mesh->addMeshBuffer(buffer);
	buffer->drop();
	mesh->recalculateBoundingBox();
	CVeskMeshSceneNode* meshNode = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1);
	meshNode->setOwnMesh(mesh);
	mesh->drop();

	for (u32 frame = 0; frame < 2; ++frame)
	{
		log.clear();
		Extension->drawAll(frame * 16);
		// The pre-pass draws with its callbacks, drawAll again with none; nothing registered
		// twice, and the 2D pass is not part of the redrawing.
		const std::vector<std::string> expected = {
			"pre:0", "beforeSolid", "solid:5", "afterShadow", "transparent:7", "solid:5", "transparent:7", "overlay:8"
		};
		EXPECT_EQ(log, expected) << "frame " << frame;
		EXPECT_EQ(meshNode->getRenderCount(), 2) << "frame " << frame;
		EXPECT_EQ(SceneManager->getParameters()->getAttributeAsInt("calls"), 5) << "frame " << frame;
		EXPECT_EQ(SceneManager->getParameters()->getAttributeAsInt("drawn"), 2) << "frame " << frame;
		EXPECT_EQ(pre->PassAfterRedrawing, u32(EVRP_PRE_PASS));
	}
	meshNode->drop();
	pre->drop();
}

// The first manager's first frame is at 0, which equals the value before any frame, so a second
// manager starting at 1500 shows that the first frame's time is kept and the later 1516 is
// ignored.
TEST_F(SceneManagerExtension, FirstDrawTimeIsTheTimeOfTheFirstFrame)
{
	EXPECT_EQ(Extension->getFirstDrawTime(), 0u);
	Extension->drawAll(0);
	Extension->drawAll(700);
	EXPECT_EQ(Extension->getFirstDrawTime(), 0u);

	scene::ISceneManager* other = createVeskSceneManager(Device);
	CVeskSceneManagerExtension* otherExtension = getSceneExtension(other);
	otherExtension->drawAll(1500);
	otherExtension->drawAll(1516);
	EXPECT_EQ(otherExtension->getFirstDrawTime(), 1500u);
	other->drop();
}
