// The scene settings record: its defaults are the ones a new scene manager starts from and the
// ones a scene without a manager writes; an effect or shadow parameter that is no usable number
// keeps its value.
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Every field is compared with exact equality, floats included, so a value that is read back must
// be the stored number and not one recomputed from it. The loop covers all EVPE_COUNT switches,
// including effects beyond those offered.
void expectSameSettings(const SVeskSceneSettings& actual, const SVeskSceneSettings& expected, const char* what)
{
	EXPECT_EQ(actual.BackgroundColor.color, expected.BackgroundColor.color) << what;
	EXPECT_EQ(actual.Gravity, expected.Gravity) << what;
	EXPECT_EQ(actual.Fog.Enabled, expected.Fog.Enabled) << what;
	EXPECT_EQ(actual.Fog.Color.color, expected.Fog.Color.color) << what;
	EXPECT_EQ(actual.Fog.Density, expected.Fog.Density) << what;
	EXPECT_EQ(actual.Wind.Enabled, expected.Wind.Enabled) << what;
	EXPECT_EQ(actual.Wind.Speed, expected.Wind.Speed) << what;
	EXPECT_EQ(actual.Wind.Strength, expected.Wind.Strength) << what;
	EXPECT_EQ(actual.Shadows.Enabled, expected.Shadows.Enabled) << what;
	EXPECT_EQ(actual.Shadows.Bias1, expected.Shadows.Bias1) << what;
	EXPECT_EQ(actual.Shadows.Bias2, expected.Shadows.Bias2) << what;
	EXPECT_EQ(actual.Shadows.BackfaceBias, expected.Shadows.BackfaceBias) << what;
	EXPECT_EQ(actual.Shadows.Opacity, expected.Shadows.Opacity) << what;
	EXPECT_EQ(actual.Shadows.DetailFactor, expected.Shadows.DetailFactor) << what;
	const SVeskSceneSettings::SPostEffects& a = actual.PostEffects;
	const SVeskSceneSettings::SPostEffects& e = expected.PostEffects;
	for (int i = 0; i < EVPE_COUNT; ++i)
		EXPECT_EQ(a.Enabled[i], e.Enabled[i]) << what << " effect " << i;
	EXPECT_EQ(a.BloomBlurIterations, e.BloomBlurIterations) << what;
	EXPECT_EQ(a.BloomTreshold, e.BloomTreshold) << what;
	EXPECT_EQ(a.BlurIterations, e.BlurIterations) << what;
	EXPECT_EQ(a.ColorizeColor.color, e.ColorizeColor.color) << what;
	EXPECT_EQ(a.VignetteIntensity, e.VignetteIntensity) << what;
	EXPECT_EQ(a.VignetteRadiusA, e.VignetteRadiusA) << what;
	EXPECT_EQ(a.VignetteRadiusB, e.VignetteRadiusB) << what;
	EXPECT_EQ(a.LightTreshold, e.LightTreshold) << what;
}

//! Every value changed from its default.
SVeskSceneSettings changedSettings()
{
	// Starts from the defaults and changes every field except LightTreshold, which keeps its
	// default.
	SVeskSceneSettings settings;
	settings.BackgroundColor = video::SColor(0xFF010203);
	settings.Gravity = 3.5f;
	settings.Fog = { true, video::SColor(0xFF102030), 0.5f };
	settings.Wind = { true, 3.f, 4.f };
	settings.Shadows = { true, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f };
	// Every switch is turned on, including those at VESK_OFFERED_POST_EFFECT_COUNT and above.
	for (bool& enabled : settings.PostEffects.Enabled)
		enabled = true;
	settings.PostEffects.BloomBlurIterations = 5;
	settings.PostEffects.BloomTreshold = 0.1f;
	settings.PostEffects.BlurIterations = 6;
	settings.PostEffects.ColorizeColor = video::SColor(0xFF0000FF);
	settings.PostEffects.VignetteIntensity = 0.2f;
	settings.PostEffects.VignetteRadiusA = 0.3f;
	settings.PostEffects.VignetteRadiusB = 0.45f;
	return settings;
}

} // end anonymous namespace

TEST(SceneSettings, FreshScenesAndFreshManagersStartFromTheRecordsDefaults)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);

	scene::ISceneManager* freshManager = createVeskSceneManager(device);
	expectSameSettings(getSceneExtension(freshManager)->getSettings(), SVeskSceneSettings(), "fresh manager");
	freshManager->drop();

	// A scene without a manager writes the defaults; read into a scene whose settings all
	// differ from them, it brings every one back.
	CVesk3DScene* freshScene = new CVesk3DScene();
	// A scene without a manager is written out, giving a record that holds the defaults.
	const std::vector<u8> bytes = hxtest::sceneRecordBytes(freshScene);
	freshScene->drop();

	CVesk3DScene* changed = new CVesk3DScene();
	scene::ISceneManager* changedManager = createVeskSceneManager(device);
	changed->setSceneManager(changedManager);
	changedManager->drop();
	getSceneExtension(changedManager)->getSettings() = changedSettings();
	// The default record is read into a manager whose settings all differ from the defaults, so a
	// field the record leaves out would show up as a changed value.
	hxtest::readSceneRecord(device, changed, bytes);

	SVeskSceneSettings expected;
	expected.PostEffects.LightTreshold = changedSettings().PostEffects.LightTreshold;
	// Switches from VESK_OFFERED_POST_EFFECT_COUNT up keep the true set by changedSettings;
	// reading the record does not reset them.
	for (int i = VESK_OFFERED_POST_EFFECT_COUNT; i < EVPE_COUNT; ++i)
		expected.PostEffects.Enabled[i] = true;
	// Without a manager a scene has no background colour to write.
	expected.BackgroundColor = video::SColor(0);
	expectSameSettings(getSceneExtension(changedManager)->getSettings(), expected, "fresh scene read back");
	changed->drop();
	device->drop();
}

TEST(SceneSettings, EffectAndShadowParametersThatAreNoUsableNumberKeepTheirValueWithOneLineEach)
{
	// Each getter returns a reference, so the same lambda both reads a field and overwrites it.
	typedef std::function<f32&(SVeskSceneSettings&)> FField;
	struct SField
	{
		const char* Name;
		FField Get;
	};
	const SField fields[] = {
		{ "Bloom_Treshold", [](SVeskSceneSettings& s) -> f32& { return s.PostEffects.BloomTreshold; } },
		{ "Vignette_Intensity", [](SVeskSceneSettings& s) -> f32& { return s.PostEffects.VignetteIntensity; } },
		{ "Vignette_RadiusA", [](SVeskSceneSettings& s) -> f32& { return s.PostEffects.VignetteRadiusA; } },
		{ "Vignette_RadiusB", [](SVeskSceneSettings& s) -> f32& { return s.PostEffects.VignetteRadiusB; } },
		{ "Shadow Opacity", [](SVeskSceneSettings& s) -> f32& { return s.Shadows.Opacity; } },
		{ "Shadow DetailFactor", [](SVeskSceneSettings& s) -> f32& { return s.Shadows.DetailFactor; } },
		{ "Shadow Bias1", [](SVeskSceneSettings& s) -> f32& { return s.Shadows.Bias1; } },
		{ "Shadow Bias2", [](SVeskSceneSettings& s) -> f32& { return s.Shadows.Bias2; } },
		{ "Shadow BackfaceBias", [](SVeskSceneSettings& s) -> f32& { return s.Shadows.BackfaceBias; } },
	};
	struct SCase
	{
		u32 Field;
		f32 Unusable;
	};
	const f32 nan = std::numeric_limits<f32>::quiet_NaN();
	const f32 infinity = std::numeric_limits<f32>::infinity();
	// Field is an index into fields: 0 is Bloom_Treshold, 1 to 3 are the vignette values and 4 to
	// 8 are the shadow values. Each case gives one field an unusable value and leaves the others
	// changed. After reading, that field must hold its default, because the target is a fresh
	// manager, while the other fields keep their changed values.
	const SCase cases[] = {
		{ 1, nan },
		{ 1, -1e30f },
		{ 2, 0.f },
		{ 3, infinity },
		{ 0, 2e6f },
		// A shadow darker than black, a share of the view beyond all of it, a bias beyond the
		// maps' depth.
		{ 4, 1.5f },
		{ 4, nan },
		{ 5, -0.1f },
		{ 6, infinity },
		{ 7, 2.f },
		{ 8, -nan },
	};
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	hxtest::CLogLines log;
	device->setEventReceiver(&log);
	// With the level at warning, only warnings and worse reach the receiver, so one rejected value
	// shows up as one line.
	device->getLogger()->setLogLevel(ELL_WARNING);
	for (const SCase& c : cases)
	{
		const SField& field = fields[c.Field];
		// Every parameter changed from its default, one of them to the unusable value.
		SVeskSceneSettings written = changedSettings();
		field.Get(written) = c.Unusable;
		SVeskSceneSettings expected = written;
		SVeskSceneSettings defaults;
		field.Get(expected) = field.Get(defaults);

		scene::ISceneManager* source = createVeskSceneManager(device);
		getSceneExtension(source)->getSettings() = written;
		// Each case travels both ways: as a scene record between two CVesk3DScene objects, and as
		// attributes passed straight between the extensions.
		for (const char* road : { "document", "attributes" })
		{
			log.Lines.clear();
			scene::ISceneManager* target = createVeskSceneManager(device);
			if (road == std::string("document"))
			{
				CVesk3DScene* writer = new CVesk3DScene();
				writer->setSceneManager(source);
				CVesk3DScene* reader = new CVesk3DScene();
				reader->setSceneManager(target);
				hxtest::readSceneRecord(device, reader, hxtest::sceneRecordBytes(writer));
				reader->drop();
				writer->drop();
			}
			else
			{
				io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes();
				getSceneExtension(source)->serializeAttributes(attributes);
				getSceneExtension(target)->deserializeAttributes(attributes);
				attributes->drop();
			}
			SVeskSceneSettings& read = getSceneExtension(target)->getSettings();
			const std::string what = std::string(road) + ", " + field.Name + " " + std::to_string(c.Unusable);
			// All nine fields are checked, so a rejected value must not shift or disturb its
			// neighbours. For example, with DetailFactor at -0.1, DetailFactor reads back as the
			// default 0.2, while Opacity still reads 0.4.
			for (const SField& checked : fields)
				EXPECT_EQ(checked.Get(read), checked.Get(expected)) << what << ": " << checked.Name;
			// Exactly one log line per case, and it must name the rejected field.
			ASSERT_EQ(log.Lines.size(), 1u) << what << ": " << ::testing::PrintToString(log.Lines);
			EXPECT_NE(log.Lines[0].find(field.Name), std::string::npos) << what << ": " << log.Lines[0];
			target->drop();
		}
		source->drop();
	}
	// The receiver is cleared before the device is dropped, because log is a local that dies at
	// the end of this scope.
	device->setEventReceiver(0);
	device->drop();
}
