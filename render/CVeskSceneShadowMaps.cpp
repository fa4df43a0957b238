#include "render/CVeskSceneShadowMaps.h"

#include "render/CVeskDriverExtension.h"
#include "render/CVeskShadowMapPrograms.h"
#include "render/IVeskShadowMapCaster.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderTarget.h"
#include "render/veskSceneManager.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <ISceneNode.h>
#include <SViewFrustum.h>

#include <cmath>

using namespace irr;

namespace
{

//! Beyond this a perspective light's view would be too distorted to be of use; what lies outside
//! it is lit.
const f32 WIDEST_LIGHT_VIEW = 150.f * core::DEGTORAD;

//! Where a point lands under a projective transformation.
core::vector3df projected(const core::matrix4& transformation, const core::vector3df& point)
{
	f32 out[4];
	transformation.transformVect(out, point);
	const f32 w = std::fabs(out[3]) > 1e-20f ? out[3] : 1e-20f;
	return core::vector3df(out[0] / w, out[1] / w, out[2] / w);
}

core::vector3df upVectorFor(const core::vector3df& direction)
{
	return std::fabs(direction.Y) > 0.99f ? core::vector3df(0, 0, 1) : core::vector3df(0, 1, 0);
}

//! Whether a box lies wholly outside one of the frustum's planes.
bool isOutside(const scene::SViewFrustum& frustum, const core::aabbox3df& box)
{
	core::vector3df corners[8];
	box.getEdges(corners);
	for (u32 p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT; ++p)
	{
		u32 inFront = 0;
		while (inFront < 8 && frustum.planes[p].classifyPointRelation(corners[inFront]) == core::ISREL3D_FRONT)
			++inFront;
		if (inFront == 8)
			return true;
	}
	return false;
}

} // end anonymous namespace

const c8* const CVeskSceneShadowMaps::SIDE_OBJECT_KEY = "render.shadowMaps";

CVeskSceneShadowMaps::CVeskSceneShadowMaps() : Collecting(false), SetUpAttempted(false), LastMapsValid(false)
{
	CastersDrawn[0] = CastersDrawn[1] = 0;
}

CVeskSceneShadowMaps::~CVeskSceneShadowMaps()
{
	letGoOfCasters();
}

void CVeskSceneShadowMaps::collect(scene::ISceneNode* node)
{
	// A node with solid and transparent buffers registers once per pass, one right after the other.
	if (!Collecting || (!Casters.empty() && Casters.getLast().Node == node))
		return;
	IVeskShadowMapCaster* caster = dynamic_cast<IVeskShadowMapCaster*>(node);
	if (!caster)
		return;
	// Held until the maps are drawn: what registers later may take the node out of the tree.
	node->grab();
	SCaster entry = { node, caster };
	Casters.push_back(entry);
}

bool CVeskSceneShadowMaps::drawMaps(video::IVideoDriver* driver, const SVeskSceneSettings::SShadows& settings,
	scene::ICameraSceneNode* camera, scene::ILightSceneNode* light, video::ITexture* sceneTarget)
{
	Collecting = false;
	CVeskDriverExtension* extension = getDriverExtension(driver);
	CVeskShadowMapPrograms* programs = extension ? CVeskShadowMapPrograms::get(driver) : 0;
	if (!programs || !camera || !light)
		return false;
	SetUpAttempted = true;
	if (!programs->build())
		return false;

	const core::vector3df eye = camera->getAbsolutePosition();
	core::vector3df forward = camera->getTarget() - eye;
	if (forward.getLength() < 1e-6f)
		return false;
	forward.normalize();
	core::matrix4 view;
	view.buildCameraLookAtMatrixLH(eye, camera->getTarget(), camera->getUpVector());
	core::matrix4 toWorld;
	if (!(camera->getProjectionMatrix() * view).getInverse(toWorld))
		return false;
	// The view's corners at its near and far planes; its parts lie between them along its edges.
	core::vector3df nearCorners[4];
	core::vector3df farCorners[4];
	for (u32 i = 0; i < 4; ++i)
	{
		const f32 x = (i & 1) ? 1.f : -1.f;
		const f32 y = (i & 2) ? 1.f : -1.f;
		nearCorners[i] = projected(toWorld, core::vector3df(x, y, 0.f));
		farCorners[i] = projected(toWorld, core::vector3df(x, y, 1.f));
	}
	const f32 split = settings.DetailFactor;
	core::vector3df parts[2][8];
	for (u32 i = 0; i < 4; ++i)
	{
		const core::vector3df between = nearCorners[i] + (farCorners[i] - nearCorners[i]) * split;
		parts[0][i] = nearCorners[i];
		parts[0][i + 4] = between;
		parts[1][i] = between;
		parts[1][i + 4] = farCorners[i];
	}

	SVeskShadowMapState state;
	state.ShadowMaps[0] = programs->getShadowMap(0);
	state.ShadowMaps[1] = programs->getShadowMap(1);
	state.CameraPosition = eye;
	state.CameraForward = forward;
	state.SplitDepth = (parts[0][4] - eye).dotProduct(forward);
	state.Bias1 = settings.Bias1;
	state.Bias2 = settings.Bias2;
	state.BackfaceBias = settings.BackfaceBias;
	state.Opacity = settings.Opacity;
	for (u32 map = 0; map < 2; ++map)
		fitLight(state, map, parts[map], light);
	// The casters' programs read the light's matrices from the state; receivers wait for the maps.
	extension->setShadowMapState(state);

	const core::recti viewport = driver->getViewPort();
	for (u32 map = 0; map < 2; ++map)
	{
		video::ITexture* target = state.ShadowMaps[map];
		// Cleared to the farthest depth a map holds: nothing there hides the light.
		if (!setVeskRenderTarget(driver, target, true, true, video::SColor(0xFFFFFFFF),
				core::recti(core::position2di(0, 0), target->getSize())))
		{
			setVeskRenderTarget(driver, sceneTarget, false, false, video::SColor(0), viewport);
			extension->setShadowMapState(SVeskShadowMapState());
			return false;
		}
		programs->setCastingInto(map);
		drawCasters(driver, programs, map, state);
	}
	setVeskRenderTarget(driver, sceneTarget, false, false, video::SColor(0), viewport);

	state.Active = true;
	extension->setShadowMapState(state);
	extension->setShadowMapMaterialMapper(programs);
	LastState = state;
	LastMapsValid = true;
	return true;
}

void CVeskSceneShadowMaps::fitLight(SVeskShadowMapState& state, u32 map, const core::vector3df* corners,
	scene::ILightSceneNode* light) const
{
	core::vector3df center(0, 0, 0);
	for (u32 i = 0; i < 8; ++i)
		center += corners[i] / 8.f;
	const video::SLight& data = light->getLightData();
	core::matrix4 view;
	core::matrix4 projection;
	if (data.Type == video::ELT_DIRECTIONAL)
	{
		core::vector3df direction = data.Direction;
		if (direction.getLength() < 1e-6f)
			direction.set(0, -1, 0);
		direction.normalize();
		view.buildCameraLookAtMatrixLH(center - direction, center, upVectorFor(direction));
		core::aabbox3df bounds(projected(view, corners[0]));
		for (u32 i = 1; i < 8; ++i)
			bounds.addInternalPoint(projected(view, corners[i]));
		// Casters between the light and this part of the view throw their shadows into it. Where
		// none lies across the light's way nothing can be shadowed, so the map needs to cover
		// only where they are: its texels are then spent on what can show.
		f32 nearest = bounds.MinEdge.Z;
		bool cast = false;
		core::rectf shaded;
		for (u32 i = 0; i < Casters.size(); ++i)
		{
			const core::aabbox3df box = Casters[i].Node->getTransformedBoundingBox();
			const core::vector3df middle = projected(view, box.getCenter());
			const f32 radius = box.getExtent().getLength() * 0.5f;
			if (middle.X + radius < bounds.MinEdge.X || middle.X - radius > bounds.MaxEdge.X
				|| middle.Y + radius < bounds.MinEdge.Y || middle.Y - radius > bounds.MaxEdge.Y)
				continue;
			nearest = core::min_(nearest, middle.Z - radius);
			if (!cast)
				shaded = core::rectf(middle.X, middle.Y, middle.X, middle.Y);
			shaded.addInternalPoint(middle.X - radius, middle.Y - radius);
			shaded.addInternalPoint(middle.X + radius, middle.Y + radius);
			cast = true;
		}
		if (cast)
		{
			bounds.MinEdge.X = core::max_(bounds.MinEdge.X, shaded.UpperLeftCorner.X);
			bounds.MinEdge.Y = core::max_(bounds.MinEdge.Y, shaded.UpperLeftCorner.Y);
			bounds.MaxEdge.X = core::min_(bounds.MaxEdge.X, shaded.LowerRightCorner.X);
			bounds.MaxEdge.Y = core::min_(bounds.MaxEdge.Y, shaded.LowerRightCorner.Y);
		}
		const f32 farthest = core::max_(bounds.MaxEdge.Z, nearest + 0.01f);
		projection.buildProjectionMatrixOrthoLH(core::max_(bounds.getExtent().X, 0.01f),
			core::max_(bounds.getExtent().Y, 0.01f), nearest, farthest);
		core::matrix4 centred;
		centred.setTranslation(core::vector3df(-bounds.getCenter().X, -bounds.getCenter().Y, 0.f));
		state.LightViewProjection[map] = projection * centred * view;
		// Orthographic depth is linear already: the clip z runs from 0 to 1 over the range.
		state.DepthScale[map].set(1.f, 0.f);
		state.Light = -direction;
		state.DirectionalLight = true;
		return;
	}
	const core::vector3df position = light->getAbsolutePosition();
	core::vector3df towards = center - position;
	if (towards.getLength() < 1e-6f)
		towards.set(0, -1, 0);
	towards.normalize();
	view.buildCameraLookAtMatrixLH(position, position + towards, upVectorFor(towards));
	f32 widest = 0.f;
	f32 farthest = 0.01f;
	bool behind = false;
	for (u32 i = 0; i < 8; ++i)
	{
		const core::vector3df corner = projected(view, corners[i]);
		farthest = core::max_(farthest, corner.Z);
		if (corner.Z <= 1e-4f)
			behind = true;
		else
			widest = core::max_(widest, core::max_(std::fabs(corner.X), std::fabs(corner.Y)) / corner.Z);
	}
	const f32 fieldOfView = behind ? WIDEST_LIGHT_VIEW : core::clamp(2.f * std::atan(widest) * 1.02f, 0.02f, WIDEST_LIGHT_VIEW);
	farthest *= 1.01f;
	projection.buildProjectionMatrixPerspectiveFovLH(fieldOfView, 1.f, core::max_(farthest * 0.0005f, 0.01f), farthest);
	state.LightViewProjection[map] = projection * view;
	// The clip w is the distance along the light's axis: a linear depth, scaled to 0..1.
	state.DepthScale[map].set(0.f, 1.f / farthest);
	state.Light = position;
	state.DirectionalLight = false;
}

void CVeskSceneShadowMaps::drawCasters(video::IVideoDriver* driver, CVeskShadowMapPrograms* programs, u32 map,
	const SVeskShadowMapState& state)
{
	const scene::SViewFrustum lightView(state.LightViewProjection[map]);
	CastersDrawn[map] = 0;
	for (u32 i = 0; i < Casters.size(); ++i)
	{
		if (isOutside(lightView, Casters[i].Node->getTransformedBoundingBox()))
			continue;
		Casters[i].Caster->renderToShadowMap(programs->getCasterMaterials());
		++CastersDrawn[map];
	}
}

bool CVeskSceneShadowMaps::reuseMaps(video::IVideoDriver* driver)
{
	CVeskDriverExtension* extension = getDriverExtension(driver);
	if (!LastMapsValid || !extension)
		return false;
	extension->setShadowMapState(LastState);
	extension->setShadowMapMaterialMapper(CVeskShadowMapPrograms::get(driver));
	return true;
}

void CVeskSceneShadowMaps::finishFrame(video::IVideoDriver* driver)
{
	Collecting = false;
	letGoOfCasters();
	CVeskDriverExtension* extension = getDriverExtension(driver);
	if (extension && extension->getShadowMapState().Active)
		extension->setShadowMapState(SVeskShadowMapState());
}

void CVeskSceneShadowMaps::onSceneManagerGone()
{
	Collecting = false;
	LastMapsValid = false;
	letGoOfCasters();
}

void CVeskSceneShadowMaps::letGoOfCasters()
{
	for (u32 i = 0; i < Casters.size(); ++i)
		Casters[i].Node->drop();
	Casters.set_used(0);
}

CVeskSceneShadowMaps* getSceneShadowMaps(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskSceneShadowMaps*>(getSceneSideObject(sceneManager, CVeskSceneShadowMaps::SIDE_OBJECT_KEY));
}
