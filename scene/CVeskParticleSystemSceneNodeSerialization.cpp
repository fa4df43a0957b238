/*
 * Saves and restores a particle system node's emitter settings in two forms, named attributes and
 * a compact binary record. Both forms write the fade, gravity and scale groups only when their
 * switch is on, and read a group only when its switch comes out on. The attribute reader then
 * clamps lifetimes, counts and rates into usable ranges. The binary form packs the three switches
 * into one flag word ahead of the groups they govern, so reading must follow the order of writing
 * exactly. It keeps values as read and only logs a warning.
 */
#include "scene/CVeskParticleSystemSceneNode.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskOptionalAttributes.h"

#include <IAttributes.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace
{

// Upper limits that deserializeAttributes clamps the maximum lifetime and both per-second rates
// to.
const s32 LIFE_TIME_MAX = 100000;
const s32 RATE_MAX = 1000;

} // end anonymous namespace

void CVeskParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	const SVeskParticleSettings& s = Settings;
	out->addVector3d("Direction", s.Direction);
	out->addInt("MaxAngleDegrees", s.MaxAngleDegrees);
	out->addVector3d("EmittArea", s.EmittArea);
	out->addInt("MinLifeTime", s.MinLifeTime);
	out->addInt("MaxLifeTime", s.MaxLifeTime);
	out->addInt("MaxParticles", s.MaxParticles);
	out->addInt("MinParticlesPerSecond", s.MinParticlesPerSecond);
	out->addInt("MaxParticlesPerSecond", s.MaxParticlesPerSecond);
	out->addColor("MinStartColor", s.MinStartColor);
	out->addColor("MaxStartColor", s.MaxStartColor);
	out->addFloat("MinStartSize.X", s.MinStartSize.Width);
	out->addFloat("MinStartSize.Y", s.MinStartSize.Height);
	out->addFloat("MaxStartSize.X", s.MaxStartSize.Width);
	out->addFloat("MaxStartSize.Y", s.MaxStartSize.Height);
	out->addBool("FadeOut", s.FadeOut);
	// With fade off, the fade fields are not written; on reading they are skipped as well, so the
	// settings keep whatever fade values they already held.
	if (s.FadeOut)
	{
		out->addInt("FadeTime", s.FadeTime);
		out->addColor("FadeTargetColor", s.FadeTargetColor);
		// The alpha also goes out as its own int so that a reader can take it apart from the
		// colour and clamp it.
		out->addInt("FadeTargetAlpha", s.FadeTargetColor.getAlpha());
	}
	out->addBool("Gravity", s.Gravity);
	if (s.Gravity)
	{
		out->addInt("GravityAffectingTime", s.GravityAffectingTime);
		out->addVector3d("GravityForce", s.GravityForce);
	}
	out->addBool("ChangeScale", s.ChangeScale);
	if (s.ChangeScale)
	{
		out->addFloat("ScaleToX", s.ScaleToX);
		out->addFloat("ScaleToY", s.ScaleToY);
	}
}

void CVeskParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	SVeskParticleSettings& s = Settings;
	readOptionalAttribute(in, "Direction", s.Direction);
	readOptionalAttribute(in, "MaxAngleDegrees", s.MaxAngleDegrees);
	readOptionalAttribute(in, "EmittArea", s.EmittArea);
	readOptionalAttribute(in, "MinLifeTime", s.MinLifeTime);
	readOptionalAttribute(in, "MaxLifeTime", s.MaxLifeTime);
	readOptionalAttribute(in, "MaxParticles", s.MaxParticles);
	readOptionalAttribute(in, "MinParticlesPerSecond", s.MinParticlesPerSecond);
	readOptionalAttribute(in, "MaxParticlesPerSecond", s.MaxParticlesPerSecond);
	readOptionalAttribute(in, "MinStartColor", s.MinStartColor);
	readOptionalAttribute(in, "MaxStartColor", s.MaxStartColor);
	readOptionalAttribute(in, "MinStartSize.X", s.MinStartSize.Width);
	readOptionalAttribute(in, "MinStartSize.Y", s.MinStartSize.Height);
	readOptionalAttribute(in, "MaxStartSize.X", s.MaxStartSize.Width);
	readOptionalAttribute(in, "MaxStartSize.Y", s.MaxStartSize.Height);
	readOptionalAttribute(in, "FadeOut", s.FadeOut);
	// The switch is read before its group, so the group is read only when the switch ends up on,
	// from the input or from its previous value when the attribute is absent.
	if (s.FadeOut)
	{
		readOptionalAttribute(in, "FadeTime", s.FadeTime);
		readOptionalAttribute(in, "FadeTargetColor", s.FadeTargetColor);
		// Applied after FadeTargetColor so it overrides the colour's own alpha; 300 becomes 255
		// and -5 becomes 0.
		if (in->existsAttribute("FadeTargetAlpha"))
			s.FadeTargetColor.setAlpha(u32(core::clamp(in->getAttributeAsInt("FadeTargetAlpha"), 0, 255)));
	}
	readOptionalAttribute(in, "Gravity", s.Gravity);
	if (s.Gravity)
	{
		readOptionalAttribute(in, "GravityAffectingTime", s.GravityAffectingTime);
		readOptionalAttribute(in, "GravityForce", s.GravityForce);
	}
	readOptionalAttribute(in, "ChangeScale", s.ChangeScale);
	if (s.ChangeScale)
	{
		readOptionalAttribute(in, "ScaleToX", s.ScaleToX);
		readOptionalAttribute(in, "ScaleToY", s.ScaleToY);
	}

	// A direction that is (near) zero cannot serve as a heading, so it falls back to the direction
	// of default settings.
	if (s.Direction.equals(core::vector3df(0, 0, 0), 1e-6f))
		s.Direction = SVeskParticleSettings().Direction;
	// The maximum is clamped first so the minimum can be clamped against it: MaxLifeTime 0 with
	// MinLifeTime 500 gives 1 and 1; MaxLifeTime 200000 gives 100000.
	s.MaxLifeTime = core::clamp(s.MaxLifeTime, 1, LIFE_TIME_MAX);
	s.MinLifeTime = core::clamp(s.MinLifeTime, 1, s.MaxLifeTime);
	s.MaxParticles = core::clamp(s.MaxParticles, 1, SVeskParticleSettings::MAX_PARTICLES_LIMIT);
	s.MinParticlesPerSecond = core::clamp(s.MinParticlesPerSecond, 0, RATE_MAX);
	s.MaxParticlesPerSecond = core::clamp(s.MaxParticlesPerSecond, 0, RATE_MAX);
	// After both rates are held to 0..1000, the minimum is lowered to the maximum so the range
	// never inverts: min 800, max 300 gives min 300.
	s.MinParticlesPerSecond = core::min_(s.MinParticlesPerSecond, s.MaxParticlesPerSecond);
}

// The order of these writes is the record format; readBinary reads the same sequence, so a change
// here must be made there too.
void CVeskParticleSystemSceneNode::writeBinary(CVeskSerializer* writer)
{
	const SVeskParticleSettings& s = Settings;
	writer->writeVector(s.Direction);
	writer->writeInt(s.MaxAngleDegrees);
	writer->writeVector(s.EmittArea);
	writer->writeInt(s.MinLifeTime);
	writer->writeInt(s.MaxLifeTime);
	writer->writeInt(s.MaxParticles);
	writer->writeInt(s.MinParticlesPerSecond);
	writer->writeInt(s.MaxParticlesPerSecond);
	writer->writeColor(s.MinStartColor);
	writer->writeColor(s.MaxStartColor);
	writer->writeFloat(s.MinStartSize.Width);
	writer->writeFloat(s.MinStartSize.Height);
	writer->writeFloat(s.MaxStartSize.Width);
	writer->writeFloat(s.MaxStartSize.Height);
	// Fade is 1, gravity 2 and scale 4; fade with scale gives 5. Each group below follows only
	// when its bit is set, in this order.
	writer->writeInt((s.FadeOut ? FLAG_FADE_OUT : 0) | (s.Gravity ? FLAG_GRAVITY : 0) | (s.ChangeScale ? FLAG_CHANGE_SCALE : 0));
	if (s.FadeOut)
	{
		writer->writeInt(s.FadeTime);
		writer->writeColor(s.FadeTargetColor);
	}
	if (s.Gravity)
	{
		writer->writeInt(s.GravityAffectingTime);
		writer->writeVector(s.GravityForce);
	}
	if (s.ChangeScale)
	{
		writer->writeFloat(s.ScaleToX);
		writer->writeFloat(s.ScaleToY);
	}
}

void CVeskParticleSystemSceneNode::readBinary(CVeskDeserializer* reader)
{
	// Stored as written; what the simulation cannot use (rates, counts or times out of range)
	// is limited where it is used.
	SVeskParticleSettings& s = Settings;
	s.Direction = reader->readVector();
	s.MaxAngleDegrees = reader->readInt();
	s.EmittArea = reader->readVector();
	s.MinLifeTime = reader->readInt();
	s.MaxLifeTime = reader->readInt();
	s.MaxParticles = reader->readInt();
	s.MinParticlesPerSecond = reader->readInt();
	s.MaxParticlesPerSecond = reader->readInt();
	s.MinStartColor = reader->readColor();
	s.MaxStartColor = reader->readColor();
	s.MinStartSize.Width = reader->readFloat();
	s.MinStartSize.Height = reader->readFloat();
	s.MaxStartSize.Width = reader->readFloat();
	s.MaxStartSize.Height = reader->readFloat();
	// Bits other than the three known ones are ignored.
	const s32 flags = reader->readInt();
	s.FadeOut = (flags & FLAG_FADE_OUT) != 0;
	s.Gravity = (flags & FLAG_GRAVITY) != 0;
	s.ChangeScale = (flags & FLAG_CHANGE_SCALE) != 0;
	if (s.FadeOut)
	{
		s.FadeTime = reader->readInt();
		s.FadeTargetColor = reader->readColor();
	}
	if (s.Gravity)
	{
		s.GravityAffectingTime = reader->readInt();
		s.GravityForce = reader->readVector();
	}
	if (s.ChangeScale)
	{
		s.ScaleToX = reader->readFloat();
		s.ScaleToY = reader->readFloat();
	}
	// A few ranges are checked and only reported; no value is changed here. The warning needs a
	// device to reach its logger.
	const bool outOfRange = s.MaxParticles > SVeskParticleSettings::MAX_PARTICLES_LIMIT || s.MinParticlesPerSecond < 0
		|| s.MinLifeTime < 0 || s.MaxLifeTime < s.MinLifeTime;
	if (outOfRange && reader->getDevice())
		reader->getDevice()->getLogger()->log("A particle system's settings are out of range; it emits within the limits",
			ELL_WARNING);
}
