/*
 * Translates the scene's settings to and from the root node's attributes. serializeAttributes
 * writes the general settings, the post effects or both, as the flags ask. Each effect writes its
 * switch and, only when it is on, its parameters from the VESK_POST_EFFECT_PARAMETERS table
 * through member pointers. deserializeAttributes reads only the attributes that are present. It
 * hands shadow and effect values, with copies of their previous state, to the keepUsable
 * functions, and then puts the root node back at its rest transformation.
 */
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskPostEffectParameters.h"
#include "format/veskOptionalAttributes.h"
#include "render/veskShadowSettings.h"
#include "services/veskUsableNumbers.h"

#include <IAttributeExchangingObject.h>
#include <IAttributes.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

using namespace irr;

namespace
{

typedef SVeskSceneSettings::SPostEffects SPostEffects;

// These are indexed by E_VESK_POST_EFFECT and used as attribute names. Writing covers only the
// first VESK_OFFERED_POST_EFFECT_COUNT, while reading looks for all EVPE_COUNT.
const char* const POST_EFFECT_NAMES[EVPE_COUNT] = {
	"Bloom", "Black and White", "Invert", "Blur", "Colorize", "Vignette",
	"LIGHT_TRESHOLD", "BLUR_HORIZONTAL", "BLUR_VERTICAL"
};

void writeParameter(io::IAttributes* out, const SVeskPostEffectParameter& parameter, const SPostEffects& effects)
{
	// The kind is chosen by which member pointer is set: int first, then float. When both are
	// null, the color pointer is used.
	if (parameter.IntValue)
		out->addInt(parameter.Name, effects.*parameter.IntValue);
	else if (parameter.FloatValue)
		out->addFloat(parameter.Name, effects.*parameter.FloatValue);
	else
		out->addColor(parameter.Name, effects.*parameter.ColorValue);
}

void readParameter(io::IAttributes* in, s32 index, const SVeskPostEffectParameter& parameter, SPostEffects& effects)
{
	if (parameter.IntValue)
		effects.*parameter.IntValue = in->getAttributeAsInt(index);
	else if (parameter.FloatValue)
		effects.*parameter.FloatValue = in->getAttributeAsFloat(index);
	else
		effects.*parameter.ColorValue = in->getAttributeAsColor(index);
}

} // end anonymous namespace

void CVeskSceneManagerExtension::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// Without the editor flag, everything is written. With it, either the settings alone or the
	// post effects alone are written. For example, EARWF_FOR_EDITOR with
	// ATTRIBUTES_POST_EFFECTS_ONLY writes only the effects.
	const s32 flags = options ? options->Flags : 0;
	bool writeSettings = true;
	bool writePostEffects = true;
	if (flags & io::EARWF_FOR_EDITOR)
	{
		writeSettings = !(flags & ATTRIBUTES_POST_EFFECTS_ONLY);
		writePostEffects = !writeSettings;
	}

	// The root is null once detachFromSceneManager has run.
	scene::ISceneNode* root = SceneManager ? SceneManager->getRootSceneNode() : 0;
	if ((flags & ATTRIBUTES_WITH_ID_AND_NAME) && root)
	{
		out->addInt("Id", root->getID());
		out->addString("Name", root->getName());
	}

	if (writeSettings)
	{
		// Ambient light is kept by the scene manager, so it is not written without one.
		if (SceneManager)
			out->addColorf("AmbientLight", SceneManager->getAmbientLight());
		out->addColor("BackgroundColor", Settings.BackgroundColor);
		out->addFloat("Gravity", Settings.Gravity);
		out->addBool("Fog", Settings.Fog.Enabled);
		// Fog, wind and shadow details are written only when switched on. When they are absent,
		// reading leaves the previous values.
		if (Settings.Fog.Enabled)
		{
			out->addColor("FogColor", Settings.Fog.Color);
			out->addFloat("FogDensity", Settings.Fog.Density);
		}
		out->addBool("Wind", Settings.Wind.Enabled);
		if (Settings.Wind.Enabled)
		{
			out->addFloat("WindSpeed", Settings.Wind.Speed);
			out->addFloat("WindStrength", Settings.Wind.Strength);
		}
		const SVeskSceneSettings::SShadows& shadows = Settings.Shadows;
		out->addBool("Realtime Shadows", shadows.Enabled);
		if (shadows.Enabled)
		{
			out->addFloat("Shadow Opacity", shadows.Opacity);
			out->addFloat("Shadow DetailFactor", shadows.DetailFactor);
			out->addFloat("Shadow Bias1", shadows.Bias1);
			out->addFloat("Shadow Bias2", shadows.Bias2);
			out->addFloat("Shadow BackfaceBias", shadows.BackfaceBias);
		}
	}

	if (!writePostEffects)
		return;
	const SPostEffects& effects = Settings.PostEffects;
	for (s32 i = 0; i < VESK_OFFERED_POST_EFFECT_COUNT; ++i)
	{
		out->addBool(POST_EFFECT_NAMES[i], effects.Enabled[i]);
		// A switched-off effect writes only its switch. Parameters follow their switch in table
		// order, which readPostEffectAttributes relies on.
		if (!effects.Enabled[i])
			continue;
		for (u32 p = 0; p < VESK_POST_EFFECT_PARAMETER_COUNT; ++p)
			if (VESK_POST_EFFECT_PARAMETERS[p].Effect == i)
				writeParameter(out, VESK_POST_EFFECT_PARAMETERS[p], effects);
	}
}

void CVeskSceneManagerExtension::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	// Every attribute is optional; whatever is absent keeps its current value.
	if (SceneManager && in->existsAttribute("AmbientLight"))
		SceneManager->setAmbientLight(in->getAttributeAsColorf("AmbientLight"));
	readOptionalAttribute(in, "BackgroundColor", Settings.BackgroundColor);
	if (in->existsAttribute("Gravity"))
		Settings.Gravity =
			usableNumber(in->getAttributeAsFloat("Gravity"), VESK_MAX_GRAVITY, Settings.Gravity, "scene gravity");
	readOptionalAttribute(in, "Fog", Settings.Fog.Enabled);
	readOptionalAttribute(in, "FogColor", Settings.Fog.Color);
	readOptionalAttribute(in, "FogDensity", Settings.Fog.Density);
	readOptionalAttribute(in, "Wind", Settings.Wind.Enabled);
	readOptionalAttribute(in, "WindSpeed", Settings.Wind.Speed);
	readOptionalAttribute(in, "WindStrength", Settings.Wind.Strength);
	SVeskSceneSettings::SShadows& shadows = Settings.Shadows;
	// The copy lets keepUsableShadowSettings go back to the values from before this read,
	// reporting to Logger.
	const SVeskSceneSettings::SShadows keptShadows = shadows;
	readOptionalAttribute(in, "Realtime Shadows", shadows.Enabled);
	readOptionalAttribute(in, "Shadow Opacity", shadows.Opacity);
	readOptionalAttribute(in, "Shadow DetailFactor", shadows.DetailFactor);
	readOptionalAttribute(in, "Shadow Bias1", shadows.Bias1);
	readOptionalAttribute(in, "Shadow Bias2", shadows.Bias2);
	readOptionalAttribute(in, "Shadow BackfaceBias", shadows.BackfaceBias);
	keepUsableShadowSettings(shadows, keptShadows, Logger);

	readPostEffectAttributes(in);
	// After reading, the root is always at the origin, unrotated, unscaled and visible. Its
	// absolute position is updated at once.
	resetRootTransformation();
}

void CVeskSceneManagerExtension::readPostEffectAttributes(io::IAttributes* in)
{
	SPostEffects& effects = Settings.PostEffects;
	// The copy taken before reading lets keepUsablePostEffectParameters restore earlier values.
	const SPostEffects kept = effects;
	for (s32 i = 0; i < EVPE_COUNT; ++i)
	{
		const s32 index = in->findAttribute(POST_EFFECT_NAMES[i]);
		// A missing switch leaves the effect and its parameters untouched. A switch that is off
		// skips the parameters.
		if (index < 0)
			continue;
		effects.Enabled[i] = in->getAttributeAsBool(index);
		if (!effects.Enabled[i])
			continue;
		// The parameters are matched by position after the switch, and only taken when the
		// name at that position is the parameter's own.
		s32 at = index + 1;
		// For example, with the switch at index 5 and parameters A then B in the table, A is
		// checked at 6 and B at 7. A wrong name at 6 leaves A unchanged, but B is still checked at
		// 7. The loop stops at the end of the attributes.
		for (u32 p = 0; p < VESK_POST_EFFECT_PARAMETER_COUNT; ++p)
		{
			const SVeskPostEffectParameter& parameter = VESK_POST_EFFECT_PARAMETERS[p];
			if (parameter.Effect != i)
				continue;
			if (at >= s32(in->getAttributeCount()))
				break;
			if (core::stringc(in->getAttributeName(at)) == parameter.Name)
				readParameter(in, at, parameter, effects);
			++at;
		}
	}
	keepUsablePostEffectParameters(effects, kept, Logger);
}

void CVeskSceneManagerExtension::resetRootTransformation()
{
	scene::ISceneNode* root = SceneManager ? SceneManager->getRootSceneNode() : 0;
	if (!root)
		return;
	root->setPosition(core::vector3df(0, 0, 0));
	root->setRotation(core::vector3df(0, 0, 0));
	root->setScale(core::vector3df(1, 1, 1));
	root->setVisible(true);
	root->updateAbsolutePosition();
}
