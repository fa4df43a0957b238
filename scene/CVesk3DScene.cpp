/*
 * Reads and writes a 3D scene as tagged chunks placed after the base scene's own data: the default
 * camera, a settings record, gravity, fog, wind, shadows, post effects and the node tree. Reading
 * dispatches on each chunk's tag, so the order of chunks in the file does not matter to it. The
 * scene manager extension holds the scene-wide settings. When settings are skipped or no extension
 * exists, those chunks are read into a local record and thrown away, while the settings record and
 * camera chunks are left unread.
 */
#include "scene/CVesk3DScene.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskNodeTree.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskPostEffectParameters.h"
#include "render/veskShadowSettings.h"
#include "render/veskSceneManager.h"
#include "services/veskUsableNumbers.h"

#include <ISceneManager.h>

using namespace irr;

CVesk3DScene::CVesk3DScene()
{
}

void CVesk3DScene::setDefaultCamera(const core::vector3df& position, const core::vector3df& target)
{
	DefaultCameraPosition = position;
	DefaultCameraTarget = target;
}

void CVesk3DScene::readBinary(CVeskDeserializer* reader, bool skipSettings)
{
	CVeskChunkCursor chunks(reader);
	CVeskScene::readBinary(reader, skipSettings);
	scene::ISceneManager* sceneManager = getSceneManager();
	CVeskSceneManagerExtension* extension = skipSettings ? 0 : getSceneExtension(sceneManager);
	// Settings that are skipped are read into a record nobody keeps.
	SVeskSceneSettings unused;
	// Reading into the throwaway record still consumes the chunk's values in order.
	SVeskSceneSettings& settings = extension ? extension->getSettings() : unused;
	// Each pass handles one chunk by its tag; tags not listed reach default and do nothing here.
	while (chunks.next())
	{
		switch (chunks.getTag())
		{
		case EVCT_NODE_TREE:
			// Without a scene manager the node tree chunk is left unread.
			if (sceneManager)
				readNodeTree(reader, sceneManager->getRootSceneNode(), sceneManager);
			break;
		case EVCT_SCENE_SETTINGS_RECORD:
			// When skipping, the record keeps its values and the chunk's contents are not read.
			if (!skipSettings)
			{
				Record.Value0 = reader->readInt();
				Record.Value1 = reader->readInt();
				Record.Value2 = reader->readInt();
				Record.Value3 = reader->readFloat();
				Record.Value4 = reader->readInt();
				Record.Flag0 = reader->readBool();
				Record.Flag1 = reader->readBool();
			}
			break;
		case EVCT_DEFAULT_CAMERA:
			if (!skipSettings)
			{
				DefaultCameraPosition = reader->readVector();
				DefaultCameraTarget = reader->readVector();
			}
			break;
		case EVCT_GRAVITY:
			// The current gravity is passed as the value to keep if the stored one is not usable,
			// with VESK_MAX_GRAVITY as the bound.
			settings.Gravity = usableNumber(reader->readFloat(), VESK_MAX_GRAVITY, settings.Gravity, "scene gravity");
			break;
		case EVCT_FOG:
			settings.Fog.Enabled = reader->readBool();
			settings.Fog.Density = reader->readFloat();
			settings.Fog.Color = reader->readColor();
			break;
		case EVCT_WIND:
			settings.Wind.Enabled = reader->readBool();
			settings.Wind.Speed = reader->readFloat();
			settings.Wind.Strength = reader->readFloat();
			break;
		case EVCT_SHADOWS:
		{
			// A copy of the shadow settings from before the read, handed to
			// keepUsableShadowSettings together with the device's logger when there is one.
			const SVeskSceneSettings::SShadows kept = settings.Shadows;
			settings.Shadows.Enabled = reader->readBool();
			settings.Shadows.Bias1 = reader->readFloat();
			settings.Shadows.Bias2 = reader->readFloat();
			settings.Shadows.BackfaceBias = reader->readFloat();
			settings.Shadows.Opacity = reader->readFloat();
			settings.Shadows.DetailFactor = reader->readFloat();
			keepUsableShadowSettings(settings.Shadows, kept, reader->getDevice() ? reader->getDevice()->getLogger() : 0);
			break;
		}
		case EVCT_POST_EFFECTS:
		{
			SVeskSceneSettings::SPostEffects& effects = settings.PostEffects;
			const SVeskSceneSettings::SPostEffects kept = effects;
			// The flag count must match what writeBinary writes for the same constant.
			for (int i = 0; i < VESK_OFFERED_POST_EFFECT_COUNT; ++i)
				effects.Enabled[i] = reader->readBool();
			effects.BloomBlurIterations = reader->readInt();
			effects.BloomTreshold = reader->readFloat();
			effects.BlurIterations = reader->readInt();
			effects.ColorizeColor = reader->readColor();
			effects.VignetteIntensity = reader->readFloat();
			effects.VignetteRadiusA = reader->readFloat();
			effects.VignetteRadiusB = reader->readFloat();
			keepUsablePostEffectParameters(effects, kept, reader->getDevice() ? reader->getDevice()->getLogger() : 0);
			break;
		}
		default:
			break;
		}
	}
}

void CVesk3DScene::writeBinary(CVeskSerializer* writer)
{
	CVeskScene::writeBinary(writer);
	scene::ISceneManager* sceneManager = getSceneManager();
	const CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager);
	// Without an extension, default settings are written, so every settings chunk is present
	// either way.
	const SVeskSceneSettings s = extension ? extension->getSettings() : SVeskSceneSettings();

	// Written after the base scene, matching readBinary, which reads the base first.
	writer->beginChunk(EVCT_DEFAULT_CAMERA);
	writer->writeVector(DefaultCameraPosition);
	writer->writeVector(DefaultCameraTarget);
	writer->endChunk();

	// This record is written every time, even though readBinary reads it only when settings are
	// not skipped.
	writer->beginChunk(EVCT_SCENE_SETTINGS_RECORD);
	writer->writeInt(Record.Value0);
	writer->writeInt(Record.Value1);
	writer->writeInt(Record.Value2);
	writer->writeFloat(Record.Value3);
	writer->writeInt(Record.Value4);
	writer->writeBool(Record.Flag0);
	writer->writeBool(Record.Flag1);
	writer->endChunk();

	writer->beginChunk(EVCT_GRAVITY);
	writer->writeFloat(s.Gravity);
	writer->endChunk();

	writer->beginChunk(EVCT_FOG);
	writer->writeBool(s.Fog.Enabled);
	writer->writeFloat(s.Fog.Density);
	writer->writeColor(s.Fog.Color);
	writer->endChunk();

	writer->beginChunk(EVCT_WIND);
	writer->writeBool(s.Wind.Enabled);
	writer->writeFloat(s.Wind.Speed);
	writer->writeFloat(s.Wind.Strength);
	writer->endChunk();

	writer->beginChunk(EVCT_SHADOWS);
	writer->writeBool(s.Shadows.Enabled);
	writer->writeFloat(s.Shadows.Bias1);
	writer->writeFloat(s.Shadows.Bias2);
	writer->writeFloat(s.Shadows.BackfaceBias);
	writer->writeFloat(s.Shadows.Opacity);
	writer->writeFloat(s.Shadows.DetailFactor);
	writer->endChunk();

	const SVeskSceneSettings::SPostEffects& effects = s.PostEffects;
	writer->beginChunk(EVCT_POST_EFFECTS);
	for (int i = 0; i < VESK_OFFERED_POST_EFFECT_COUNT; ++i)
		writer->writeBool(effects.Enabled[i]);
	writer->writeInt(effects.BloomBlurIterations);
	writer->writeFloat(effects.BloomTreshold);
	writer->writeInt(effects.BlurIterations);
	writer->writeColor(effects.ColorizeColor);
	writer->writeFloat(effects.VignetteIntensity);
	writer->writeFloat(effects.VignetteRadiusA);
	writer->writeFloat(effects.VignetteRadiusB);
	writer->endChunk();

	// The node tree goes last, after all settings chunks.
	writer->beginChunk(EVCT_NODE_TREE);
	if (sceneManager)
		writeNodeRecord(writer, sceneManager->getRootSceneNode(), sceneManager);
	writer->endChunk();
}
