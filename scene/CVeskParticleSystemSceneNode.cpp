#include "scene/CVeskParticleSystemSceneNode.h"

#include "format/veskTypeCodes.h"
#include "render/CVeskNoShadowsReceived.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "scene/veskColourFade.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

using namespace irr;

namespace
{

//! The effects' constants of one frame, taken out of the loop over thousands of particles.
struct SParticleEffects
{
	SParticleEffects(const SVeskParticleSettings& settings, const core::matrix4& transformation)
		: Fade(settings.FadeOut && settings.FadeTime > 0), FadeTime(settings.FadeTime),
		  FadePerMs(Fade ? 1.f / f32(settings.FadeTime) : 0.f), Gravity(settings.Gravity),
		  GravityPerMs(settings.GravityAffectingTime > 0 ? 1.f / f32(settings.GravityAffectingTime) : 0.f),
		  Grow(settings.ChangeScale)
	{
		const video::SColor target = settings.FadeTargetColor;
		FadeTarget[0] = f32(target.getAlpha());
		FadeTarget[1] = f32(target.getRed());
		FadeTarget[2] = f32(target.getGreen());
		FadeTarget[3] = f32(target.getBlue());
		const f32* m = transformation.pointer();
		Force.set(m[0] * settings.GravityForce.X, m[5] * settings.GravityForce.Y, m[10] * settings.GravityForce.Z);
		Growth = core::dimension2df(settings.ScaleToX, settings.ScaleToY) * m[0];
	}

	void apply(scene::SParticle& particle, u32 now) const
	{
		const u32 age = now - particle.startTime;
		if (Fade)
		{
			const s32 remaining = s32(particle.endTime - now);
			if (remaining < FadeTime)
				particle.color = fadeVeskColour(particle.startColor, FadeTarget, f32(remaining) * FadePerMs);
		}
		if (Gravity)
		{
			const f32 t = GravityPerMs > 0.f ? core::min_(f32(age) * GravityPerMs, 1.f) : 1.f;
			particle.vector = particle.startVector * (1.f - t) + Force * t;
		}
		if (Grow)
		{
			const u32 life = particle.endTime - particle.startTime;
			particle.size = particle.startSize + Growth * (life ? f32(age) / f32(life) : 1.f);
		}
	}

	bool Fade;
	s32 FadeTime;
	f32 FadePerMs;
	f32 FadeTarget[4];
	bool Gravity;
	f32 GravityPerMs;
	core::vector3df Force;
	bool Grow;
	core::dimension2df Growth;
};

} // end anonymous namespace

CVeskParticleSystemSceneNode::CVeskParticleSystemSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager,
	s32 id, const core::vector3df& position)
	: scene::ISceneNode(parent, sceneManager, id, position), FirstLiving(0), Buffer(new scene::SMeshBuffer()), AnimationTime(0),
	  LastEmitTime(0), EmitAccumulator(0.f), RandomState(0x0badf00d ^ id), BufferNormal(0, 0, 0)
{
	Buffer->Material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
	Buffer->Material.Lighting = false;
	if (RandomState <= 0)
		RandomState = 1;
}

CVeskParticleSystemSceneNode::~CVeskParticleSystemSceneNode()
{
	Buffer->drop();
}

scene::ESCENE_NODE_TYPE CVeskParticleSystemSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_PARTICLE_SYSTEM);
}

s32 CVeskParticleSystemSceneNode::random()
{
	// Park and Miller's generator with Schrage's factorisation, as the engine draws its numbers.
	const s32 m = 2147483647, a = 16807, q = m / a, r = m % a;
	RandomState = a * (RandomState % q) - r * (RandomState / q);
	if (RandomState < 0)
		RandomState += m;
	return RandomState;
}

s32 CVeskParticleSystemSceneNode::randomBelow(s64 range)
{
	return range > 0 ? s32(random() % range) : 0;
}

void CVeskParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
	AnimationTime = timeMs;
	ISceneNode::OnAnimate(timeMs);
}

void CVeskParticleSystemSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	animate(AnimationTime);
	if (getParticleCount())
		registerVeskNodeForRendering(SceneManager, this, EVRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskParticleSystemSceneNode::animate(u32 now)
{
	const u32 last = LastEmitTime;
	LastEmitTime = now;
	if (!last || !IsVisible)
		return;
	const u32 elapsed = now - last;
	emit(now, elapsed);
	advance(now, elapsed);
}

void CVeskParticleSystemSceneNode::emit(u32 now, u32 elapsed)
{
	const s64 perSecond = s64(Settings.MinParticlesPerSecond)
		+ randomBelow(s64(Settings.MaxParticlesPerSecond) - Settings.MinParticlesPerSecond);
	EmitAccumulator += f32(elapsed);
	if (perSecond <= 0)
		return;
	// What is left over a whole number of periods counts towards the next particle, so that
	// frames of any length emit the rate over a second.
	const f32 period = 1000.f / f32(perSecond);
	const u32 most = u32(core::clamp(Settings.MaxParticles, 0, SVeskParticleSettings::MAX_PARTICLES_LIMIT));
	const f32 due = EmitAccumulator / period;
	u32 amount = u32(SVeskParticleSettings::MAX_PARTICLES_LIMIT);
	if (due < f32(amount))
	{
		amount = u32(due);
		if (!amount)
			return;
		EmitAccumulator -= f32(amount) * period;
	}
	else
	{
		// After a long pause at a high rate more is due than the system can ever hold: the
		// excess would never be emitted, and would not fit the count either.
		EmitAccumulator = 0.f;
	}
	const u32 living = getParticleCount();
	const u32 target = core::min_(living + amount, most);
	if (target < living + amount)
		EmitAccumulator = 0.f;
	if (target <= living)
		return;

	const core::matrix4& transformation = AbsoluteTransformation;
	core::vector3df direction = Settings.Direction;
	transformation.rotateVect(direction);
	const bool zeroArea = Settings.EmittArea.equals(core::vector3df(0, 0, 0), 1e-6f);
	const f32* m = transformation.pointer();
	const f32 diagonal = sqrtf(m[0] * m[0] + m[5] * m[5] + m[10] * m[10]);
	while (getParticleCount() < target)
		emitOne(now, direction, zeroArea, diagonal);
}

void CVeskParticleSystemSceneNode::emitOne(u32 now, const core::vector3df& direction, bool zeroArea, f32 diagonal)
{
	scene::SParticle particle;
	core::vector3df offset(0, 0, 0);
	if (!zeroArea)
	{
		f32* axes[3] = { &offset.X, &offset.Y, &offset.Z };
		const f32 extents[3] = { Settings.EmittArea.X, Settings.EmittArea.Y, Settings.EmittArea.Z };
		for (u32 i = 0; i < 3; ++i)
			if (extents[i] != 0.f)
			{
				// fmod of a number below 2^31 by a float, without the library's slow exact loop.
				const f64 r = random();
				*axes[i] = -0.5f * extents[i] + f32(r - floor(r / extents[i]) * extents[i]);
			}
	}

	particle.vector = direction;
	const s64 angle = Settings.MaxAngleDegrees;
	if (angle != 0)
	{
		const s64 spread = 2 * (angle < 0 ? -angle : angle);
		const f64 aboutZ = f64(randomBelow(spread) - angle);
		const f64 aboutX = f64(randomBelow(spread) - angle);
		const f64 aboutY = f64(randomBelow(spread) - angle);
		particle.vector.rotateXYBy(aboutZ);
		particle.vector.rotateYZBy(aboutX);
		particle.vector.rotateXZBy(aboutY);
	}

	particle.startTime = now;
	particle.endTime = now + u32(core::max_(Settings.MinLifeTime, 0))
		+ u32(randomBelow(s64(Settings.MaxLifeTime) - Settings.MinLifeTime));
	particle.color = Settings.MinStartColor.getInterpolated(Settings.MaxStartColor, f32(random() % 100) / 100.f);
	particle.startColor = particle.color;
	particle.startVector = particle.vector;

	core::dimension2df size = Settings.MinStartSize;
	if (Settings.MinStartSize != Settings.MaxStartSize)
	{
		const f32 f = f32(random() % 100) / 100.f;
		size = Settings.MinStartSize * f + Settings.MaxStartSize * (1.f - f);
	}
	particle.size = size * diagonal;
	particle.startSize = particle.size;

	particle.pos = offset;
	AbsoluteTransformation.transformVect(particle.pos);
	Particles.push_back(particle);
}

void CVeskParticleSystemSceneNode::advance(u32 now, u32 elapsed)
{
	const SParticleEffects effects(Settings, AbsoluteTransformation);
	core::aabbox3df& box = Buffer->BoundingBox;
	box.reset(AbsoluteTransformation.getTranslation());
	// Dead particles leave; the living keep their order. The oldest die first: they are passed
	// over instead of moving all the others down, and the array sheds them now and then.
	while (FirstLiving < Particles.size() && Particles[FirstLiving].endTime < now)
		++FirstLiving;
	// One pass over the living: a frame's particles fill more memory than the caches hold.
	u32 kept = FirstLiving;
	for (u32 i = FirstLiving; i < Particles.size(); ++i)
	{
		scene::SParticle& particle = Particles[i];
		if (particle.endTime < now)
			continue;
		effects.apply(particle, now);
		particle.pos += particle.vector * f32(elapsed);
		box.addInternalPoint(particle.pos);
		if (kept != i)
			Particles[kept] = particle;
		++kept;
	}
	Particles.set_used(kept);
	if (FirstLiving > Particles.size() / 2)
	{
		Particles.erase(0, FirstLiving);
		FirstLiving = 0;
	}

	const f32 grow = Settings.MaxStartSize.Width / 2.f;
	box.MinEdge -= core::vector3df(grow, grow, grow);
	box.MaxEdge += core::vector3df(grow, grow, grow);
	core::matrix4 toNode(core::matrix4::EM4CONST_NOTHING);
	if (!AbsoluteTransformation.getInverse(toNode))
		toNode = core::matrix4() * 0.f;
	toNode.transformBoxEx(box);
}

void CVeskParticleSystemSceneNode::fillBuffer(const core::matrix4& view, bool brightened)
{
	const f32* e = view.pointer();
	const core::vector3df right(e[0], e[4], e[8]);
	const core::vector3df up(e[1], e[5], e[9]);
	const core::vector3df normal = -core::vector3df(e[2], e[6], e[10]);

	const u32 count = getParticleCount();
	const u32 previous = Buffer->Vertices.size() / 4;
	// Room for more than this frame's particles: the count changes every frame, and growing the
	// arrays to the exact size each time would copy them each time.
	if (Buffer->Vertices.allocated_size() < count * 4)
	{
		Buffer->Vertices.reallocate(count * 4 + count);
		Buffer->Indices.reallocate((count * 4 + count) / 4 * 6);
	}
	Buffer->Vertices.set_used(count * 4);
	Buffer->Indices.set_used(count * 6);
	static const f32 corners[4][2] = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } };
	for (u32 k = previous; k < count; ++k)
	{
		for (u32 c = 0; c < 4; ++c)
			Buffer->Vertices[4 * k + c].TCoords.set(corners[c][0], corners[c][1]);
		u16* indices = &Buffer->Indices[6 * k];
		const u16 first = u16(4 * k);
		indices[0] = first;
		indices[1] = u16(first + 2);
		indices[2] = u16(first + 1);
		indices[3] = first;
		indices[4] = u16(first + 3);
		indices[5] = u16(first + 2);
	}

	// Every vertex faces the camera: the vertices kept from the last frame keep their normal
	// while the camera looks the same way.
	// (Compared exactly: the vector's own comparison allows a tolerance.)
	const bool sameNormal = normal.X == BufferNormal.X && normal.Y == BufferNormal.Y && normal.Z == BufferNormal.Z;
	for (u32 v = sameNormal ? previous * 4 : 0; v < count * 4; ++v)
		Buffer->Vertices[v].Normal = normal;
	BufferNormal = normal;

	for (u32 k = 0; k < count; ++k)
	{
		const scene::SParticle& particle = Particles[FirstLiving + k];
		const core::vector3df across = right * (particle.size.Width / 2.f);
		const core::vector3df along = up * (-particle.size.Height / 2.f);
		// A brightening material draws four times texture × colour: it gets a quarter of each
		// colour channel, the alpha kept.
		const video::SColor colour(brightened ? (particle.color.color & 0xFF000000) | ((particle.color.color >> 2) & 0x003F3F3F)
											  : particle.color.color);
		video::S3DVertex* vertices = &Buffer->Vertices[4 * k];
		vertices[0].Pos = particle.pos + across + along;
		vertices[1].Pos = particle.pos + across - along;
		vertices[2].Pos = particle.pos - across - along;
		vertices[3].Pos = particle.pos - across + along;
		for (u32 c = 0; c < 4; ++c)
			vertices[c].Color = colour;
	}
}

void CVeskParticleSystemSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	if (!driver || !camera || !getParticleCount())
		return;
	const CVeskNoShadowsReceived noShadows(driver);
	video::SMaterial& material = Buffer->Material;
	const video::E_MATERIAL_TYPE type = material.MaterialType;
	// Fading particles carry their fade in the vertex alpha, which the plain alpha channel
	// ignores. The material that combines both draws texture × colour, where the alpha channel
	// draws four times that: the colours go in whole, so a particle shows as bright.
	const bool fading = type == video::EMT_TRANSPARENT_ALPHA_CHANNEL && Settings.FadeOut;
	fillBuffer(camera->getViewMatrix(), !fading);

	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	if (fading)
		material.MaterialType = video::E_MATERIAL_TYPE(EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL);
	setVeskMaterial(driver, material);
	driver->drawVertexPrimitiveList(Buffer->Vertices.const_pointer(), Buffer->Vertices.size(), Buffer->Indices.const_pointer(),
		getParticleCount() * 2, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
	material.MaterialType = type;
}

scene::ISceneNode* CVeskParticleSystemSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskParticleSystemSceneNode* node = new CVeskParticleSystemSceneNode(newParent, newManager, ID, RelativeTranslation);
	node->cloneMembers(this, newManager);
	node->Buffer->Material = Buffer->Material;
	node->Settings = Settings;
	if (newParent)
		node->drop();
	return node;
}
