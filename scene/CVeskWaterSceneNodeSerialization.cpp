/*
 * Converts the water's settings to and from the engine's named attributes and the program's binary
 * stream. Attribute reading takes only the attributes that are present and clamps the wave sizes.
 * When the detail level changes while a reflection texture exists, it replaces that texture with
 * one of the new size. The binary form writes the settings in a fixed order and then the mesh
 * node's own data, so reading must take them in the same order.
 */
#include "scene/CVeskWaterSceneNode.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// The names are indexed by E_DETAILS and end with a null entry, as the engine's enumeration
// attributes need. Index 0 is High, so a stored value maps straight to its name.
const c8* const DETAIL_NAMES[] = { "High", "Middle", "Low", 0 };
const f32 WAVE_LENGTH_MAX = 1000.f;
const f32 WAVE_HEIGHT_MAX = 10.f;

// Turns an alpha of 0 to 1 into a colour byte by truncating. For example, 0.7 gives 178.5, which
// is stored as 178, and values outside the range end at 0 or 255.
u32 alphaByte(f32 alpha)
{
	return u32(core::clamp(alpha * 255.f, 0.f, 255.f));
}

} // end anonymous namespace

void CVeskWaterSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// The mesh node's collision and light flags are not the water's.
	ISceneNode::serializeAttributes(out, options);
	const SVeskWaterSettings& s = Settings;
	// Only the values 0 to 2 have a name, so any other Details value is written as an empty name.
	const bool named = s.Details >= SVeskWaterSettings::ED_HIGH && s.Details <= SVeskWaterSettings::ED_LOW;
	out->addEnum("Details", named ? DETAIL_NAMES[s.Details] : "", DETAIL_NAMES);
	out->addFloat("WaterFlowDirection.X", s.FlowX);
	out->addFloat("WaterFlowDirection.Y", s.FlowY);
	out->addFloat("WaveLength", s.WaveLength);
	out->addFloat("WaveHeight", s.WaveHeight);
	out->addColor("WaterColor", s.WaterColor);
	// The alpha is also written as a fraction of 255, so a byte of 178 appears as about 0.698.
	out->addFloat("Alpha", s.WaterColor.getAlpha() / 255.f);
	out->addBool("ColorWhenUnderwater", s.ColorWhenUnderwater);
	// The underwater colour is written only while its flag is set, which matches
	// deserializeAttributes, since it reads that colour only then.
	if (s.ColorWhenUnderwater)
	{
		out->addColor("UnderWaterColor", s.UnderWaterColor);
		out->addFloat("UnderWaterAlpha", s.UnderWaterColor.getAlpha() / 255.f);
	}
}

void CVeskWaterSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	SVeskWaterSettings& s = Settings;
	if (in->existsAttribute("Details"))
	{
		const s32 details = in->getAttributeAsEnumeration("Details", DETAIL_NAMES);
		if (details != s.Details && ReflectionTexture)
		{
			// A new size: the next refresh draws into a texture made for it.
			video::IVideoDriver* driver = SceneManager->getVideoDriver();
			driver->removeTexture(ReflectionTexture);
			ReflectionTexture = driver->addRenderTargetTexture(getReflectionSize(details, driver->getScreenSize()));
		}
		s.Details = details;
	}
	if (in->existsAttribute("WaterFlowDirection.X"))
		s.FlowX = in->getAttributeAsFloat("WaterFlowDirection.X");
	if (in->existsAttribute("WaterFlowDirection.Y"))
		s.FlowY = in->getAttributeAsFloat("WaterFlowDirection.Y");
	if (in->existsAttribute("WaveLength"))
		s.WaveLength = core::clamp(in->getAttributeAsFloat("WaveLength"), 0.f, WAVE_LENGTH_MAX);
	if (in->existsAttribute("WaveHeight"))
		s.WaveHeight = core::clamp(in->getAttributeAsFloat("WaveHeight"), 0.f, WAVE_HEIGHT_MAX);
	if (in->existsAttribute("WaterColor"))
		s.WaterColor = in->getAttributeAsColor("WaterColor");
	// This is read after WaterColor, so that an Alpha attribute, when present, overrides the
	// colour's own alpha byte.
	if (in->existsAttribute("Alpha"))
		s.WaterColor.setAlpha(alphaByte(in->getAttributeAsFloat("Alpha")));
	if (in->existsAttribute("ColorWhenUnderwater"))
		s.ColorWhenUnderwater = in->getAttributeAsBool("ColorWhenUnderwater");
	// With the flag off, the underwater colour keeps its current value.
	if (!s.ColorWhenUnderwater)
		return;
	if (in->existsAttribute("UnderWaterColor"))
		s.UnderWaterColor = in->getAttributeAsColor("UnderWaterColor");
	if (in->existsAttribute("UnderWaterAlpha"))
		s.UnderWaterColor.setAlpha(alphaByte(in->getAttributeAsFloat("UnderWaterAlpha")));
}

void CVeskWaterSceneNode::writeBinary(CVeskSerializer* writer)
{
	const SVeskWaterSettings& s = Settings;
	writer->writeInt(0);
	writer->writeInt(s.Details);
	writer->writeFloat(s.FlowX);
	writer->writeFloat(s.FlowY);
	writer->writeFloat(s.WaveLength);
	writer->writeFloat(s.WaveHeight);
	writer->writeUInt(s.WaterColor.color);
	writer->writeBool(s.ColorWhenUnderwater);
	writer->writeUInt(s.UnderWaterColor.color);
	// The mesh node's data follows the water's settings, and readBinary must read them in exactly
	// this order.
	CVeskMeshSceneNode::writeBinary(writer);
}

void CVeskWaterSceneNode::readBinary(CVeskDeserializer* reader)
{
	SVeskWaterSettings& s = Settings;
	reader->readInt();
	s.Details = reader->readInt();
	s.FlowX = reader->readFloat();
	s.FlowY = reader->readFloat();
	s.WaveLength = reader->readFloat();
	s.WaveHeight = reader->readFloat();
	s.WaterColor = video::SColor(reader->readUInt());
	s.ColorWhenUnderwater = reader->readBool();
	s.UnderWaterColor = video::SColor(reader->readUInt());
	CVeskMeshSceneNode::readBinary(reader);
}
