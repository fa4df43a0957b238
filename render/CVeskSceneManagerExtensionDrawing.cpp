/*
 * Sorts registered nodes into per-pass lists, each holding a reference, and draws those lists in a
 * fixed order. drawFrameContents resets the transforms and registers the tree from the root. It
 * then starts post effects and shadow maps, draws the lists, and releases them. Finally it ends
 * the effects and draws the overlays on top. drawAll, redrawFrame and redrawScreen each hold the
 * scene manager while they draw, write the registration counts to its parameters, and report
 * EVRP_NONE afterwards.
 */
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"
#include "render/CVeskDriverExtension.h"
#include "render/ISceneDrawCallbacks.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <IMaterialRenderer.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <IVideoDriver.h>

#include <algorithm>

using namespace irr;

namespace
{

const char* const STATISTIC_CULLED = "culled";
const char* const STATISTIC_CALLS = "calls";
const char* const STATISTIC_DRAWN = "drawn";

//! Frames drawn by all scenes together.
u32 FramesDrawnByEveryScene = 0;

// The two nodeOf overloads let letGoOfNodes handle plain node lists and entry lists alike.
scene::ISceneNode* nodeOf(scene::ISceneNode* node)
{
	return node;
}

template <class TEntry>
scene::ISceneNode* nodeOf(const TEntry& entry)
{
	return entry.Node;
}

//! Empties a render list, dropping the references its registrations took.
template <class T>
void letGoOfNodes(core::array<T>& list)
{
	for (u32 i = 0; i < list.size(); ++i)
		nodeOf(list[i])->drop();
	list.set_used(0);
}

} // end anonymous namespace

void CVeskSceneManagerExtension::writeRegistrationStatistics()
{
	// SceneManager must be set; each caller checks it first.
	io::IAttributes* parameters = SceneManager->getParameters();
	parameters->setAttribute(STATISTIC_CALLS, RegistrationCalls);
	parameters->setAttribute(STATISTIC_CULLED, RegistrationsCulled);
}

bool CVeskSceneManagerExtension::isTransparent(scene::ISceneNode* node) const
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	const u32 count = node->getMaterialCount();
	// One transparent material makes the whole node count as transparent.
	for (u32 i = 0; i < count; ++i)
	{
		video::IMaterialRenderer* renderer = driver->getMaterialRenderer(node->getMaterial(i).MaterialType);
		if (renderer && renderer->isTransparent())
			return true;
	}
	return false;
}

void CVeskSceneManagerExtension::addSolid(core::array<SSolidEntry>& list, scene::ISceneNode* node)
{
	SSolidEntry entry;
	entry.Node = node;
	// The sort key is the first texture of the first material, or null without materials.
	// drawSolid sorts by this pointer so nodes sharing a texture are drawn next to each other.
	entry.Texture = node->getMaterialCount() ? node->getMaterial(0).getTexture(0) : 0;
	list.push_back(entry);
}

void CVeskSceneManagerExtension::addByDistance(core::array<SDistanceEntry>& list, scene::ISceneNode* node)
{
	SDistanceEntry entry;
	entry.Node = node;
	// The squared distance is enough for ordering. CameraPosition must already be set by
	// drawFrameContents.
	entry.Distance = node->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(CameraPosition);
	list.push_back(entry);
}

bool CVeskSceneManagerExtension::registerNodeForRendering(scene::ISceneNode* node, u32 pass)
{
	if (!node || !SceneManager || !SceneManager->getVideoDriver())
		return false;
	// Every call with a node and a driver is counted, including those that are then turned down.
	++RegistrationCalls;

	bool taken = true;
	switch (pass)
	{
	case EVRP_PRE_PASS:
		PrePassList.push_back(node);
		break;
	case EVRP_CAMERA:
		// A camera registered twice is turned down and counted as culled.
		taken = CameraList.linear_search(node) < 0;
		if (taken)
			CameraList.push_back(node);
		break;
	case EVRP_LIGHT:
		addByDistance(LightList, node);
		break;
	case EVRP_SKY_BOX:
		SkyBoxList.push_back(node);
		break;
	case EVRP_SHADOW:
		ShadowList.push_back(node);
		break;
	case EVRP_2D:
		OverlayList.push_back(node);
		break;
	case EVRP_AUTOMATIC:
	case EVRP_SOLID:
	case EVRP_TRANSPARENT:
	case EVRP_AUTOMATIC_LATE:
	case EVRP_SOLID_LATE:
	case EVRP_TRANSPARENT_LATE:
	{
		// Out of view, a node can still throw its shadow into it.
		if (ShadowMaps->isCollecting())
			ShadowMaps->collect(node);
		if (SceneManager->isCulled(node))
		{
			taken = false;
			break;
		}
		// Among these six passes, the three late ones are those at or after EVRP_AUTOMATIC_LATE.
		const bool late = pass >= EVRP_AUTOMATIC_LATE;
		const bool automatic = pass == EVRP_AUTOMATIC || pass == EVRP_AUTOMATIC_LATE;
		// For the automatic passes, the node's materials decide between the two lists.
		const bool transparent = pass == EVRP_TRANSPARENT || pass == EVRP_TRANSPARENT_LATE || (automatic && isTransparent(node));
		if (transparent)
			addByDistance(late ? LateTransparentList : TransparentList, node);
		else
			addSolid(late ? LateSolidList : SolidList, node);
		break;
	}
	default:
		// An unknown pass is turned down and counted as culled.
		taken = false;
		break;
	}
	// Registered nodes are held until the frame is drawn: what they run while drawing (a
	// script's shader constants) may take nodes out of the tree and free them.
	if (taken)
		node->grab();
	else
		++RegistrationsCulled;
	return taken;
}

void CVeskSceneManagerExtension::drawInOrder(core::array<scene::ISceneNode*>& list, u32 reportedPass)
{
	CurrentPass = reportedPass;
	for (u32 i = 0; i < list.size(); ++i)
		list[i]->render();
}

void CVeskSceneManagerExtension::drawSolid(core::array<SSolidEntry>& list, u32 reportedPass)
{
	CurrentPass = reportedPass;
	list.sort();
	for (u32 i = 0; i < list.size(); ++i)
		list[i].Node->render();
}

void CVeskSceneManagerExtension::drawTransparent(core::array<SDistanceEntry>& list, u32 reportedPass)
{
	CurrentPass = reportedPass;
	// Farthest first lets nearer surfaces blend over farther ones. The stable sort keeps
	// registration order for equal distances.
	std::stable_sort(list.pointer(), list.pointer() + list.size(), SFarthestFirst());
	for (u32 i = 0; i < list.size(); ++i)
		list[i].Node->render();
}

void CVeskSceneManagerExtension::drawLights()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	CurrentPass = EVRP_LIGHT;
	// Lights are set again each time. Only the nearest ones up to the driver's maximum are drawn;
	// for example, 10 registered with a maximum of 8 draws the 8 nearest.
	driver->deleteAllDynamicLights();
	driver->setAmbientLight(SceneManager->getAmbientLight());
	std::stable_sort(LightList.pointer(), LightList.pointer() + LightList.size(), SNearestFirst());
	const u32 count = core::min_(LightList.size(), driver->getMaximalDynamicLightAmount());
	for (u32 i = 0; i < count; ++i)
		LightList[i].Node->render();
}

void CVeskSceneManagerExtension::drawShadowVolumes()
{
	drawInOrder(ShadowList, EVRP_SHADOW);
	// The stencil shadow is drawn once, after all shadow volumes.
	if (!ShadowList.empty())
	{
		const video::SColor color = SceneManager->getShadowColor();
		SceneManager->getVideoDriver()->drawStencilShadow(true, color, color, color, color);
	}
}

void CVeskSceneManagerExtension::drawLatePasses()
{
	if (LateSolidList.empty() && LateTransparentList.empty())
		return;
	// Late nodes (held in front of the camera) must not be hidden by the scene.
	SceneManager->getVideoDriver()->clearZBuffer();
	// The late lists report the normal passes, so nodes see EVRP_SOLID or EVRP_TRANSPARENT.
	drawSolid(LateSolidList, EVRP_SOLID);
	drawTransparent(LateTransparentList, EVRP_TRANSPARENT);
}

void CVeskSceneManagerExtension::clearRenderLists()
{
	letGoOfNodes(PrePassList);
	letGoOfNodes(CameraList);
	letGoOfNodes(LightList);
	letGoOfNodes(SkyBoxList);
	letGoOfNodes(SolidList);
	letGoOfNodes(ShadowList);
	letGoOfNodes(TransparentList);
	letGoOfNodes(LateSolidList);
	letGoOfNodes(LateTransparentList);
	letGoOfNodes(OverlayList);
}

void CVeskSceneManagerExtension::applyFogAndWind(video::IVideoDriver* driver)
{
	const SVeskSceneSettings::SFog& fog = Settings.Fog;
	driver->setFog(fog.Color, video::EFT_FOG_EXP, 50.f, 100.f, fog.Density, false, false);
	CVeskDriverExtension* driverExtension = getDriverExtension(driver);
	if (!driverExtension)
		return;
	// The fog itself is always handed over, and the override decides whether it shows.
	driverExtension->setFogOverride(true, fog.Enabled);
	if (Settings.Wind.Enabled)
		driverExtension->setWind(Settings.Wind.Speed, Settings.Wind.Strength);
	else
		driverExtension->setWind(1.f, 1.f);
}

scene::ILightSceneNode* CVeskSceneManagerExtension::findShadowCastingLight()
{
	// The nearest light is considered first. Only engine or program light nodes are checked, so
	// the static_cast always meets a light.
	std::stable_sort(LightList.pointer(), LightList.pointer() + LightList.size(), SNearestFirst());
	for (u32 i = 0; i < LightList.size(); ++i)
	{
		scene::ISceneNode* node = LightList[i].Node;
		const u32 type = u32(node->getType());
		if (type != scene::ESNT_LIGHT && type != VESK_NODE_LIGHT)
			continue;
		scene::ILightSceneNode* light = static_cast<scene::ILightSceneNode*>(node);
		if (light->getCastShadow())
			return light;
	}
	return 0;
}

void CVeskSceneManagerExtension::drawRegisteredNodes(ISceneDrawCallbacks* callbacks)
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver)
		return;
	// The caller's pass is restored afterwards, so a call nested in a pass (such as a reflection
	// from the pre-pass) leaves that pass reported.
	const u32 callersPass = CurrentPass;

	drawInOrder(CameraList, EVRP_CAMERA);
	drawLights();
	drawInOrder(SkyBoxList, EVRP_SKY_BOX);
	if (callbacks)
		callbacks->beforeSolidPass(driver);
	drawSolid(SolidList, EVRP_SOLID);
	SceneManager->getParameters()->setAttribute(STATISTIC_DRAWN, s32(SolidList.size()));
	drawShadowVolumes();
	if (callbacks)
		callbacks->afterShadowPass(driver);
	drawTransparent(TransparentList, EVRP_TRANSPARENT);
	drawLatePasses();

	CurrentPass = callersPass;
}

void CVeskSceneManagerExtension::drawAll(u32 timeMs, ISceneDrawCallbacks* callbacks, const core::matrix4* transformation2D)
{
	if (!SceneManager || !SceneManager->getVideoDriver())
		return;
	// Keep the manager alive even if a node's render drops the last outside reference.
	SceneManager->grab();
	// The counter is shared by all scenes. For example, if scene A draws frames 1 and 2 and scene
	// B draws frame 3, A's next frame is 4.
	FrameNumber = ++FramesDrawnByEveryScene;
	if (!FirstDrawTaken)
	{
		FirstDrawTaken = true;
		FirstDrawTime = timeMs;
	}
	// Only drawAll animates, so redraws never advance behaviours.
	AnimationPass.animate(SceneManager->getRootSceneNode(), timeMs);
	drawFrameContents(callbacks, transformation2D, true, true, true);
	SideObjects.frameDrawn(timeMs);
	// Registrations made while drawing (a node registering another from its render) count too.
	writeRegistrationStatistics();
	CurrentPass = EVRP_NONE;
	SceneManager->drop();
}

void CVeskSceneManagerExtension::redrawFrame(bool nodes3D, bool overlays)
{
	if (!SceneManager || !SceneManager->getVideoDriver())
		return;
	SceneManager->grab();
	// A redraw is not the frame's own picture, so it gets no post effects and no new shadow maps.
	drawFrameContents(0, 0, nodes3D, overlays, false);
	writeRegistrationStatistics();
	CurrentPass = EVRP_NONE;
	SceneManager->drop();
}

void CVeskSceneManagerExtension::redrawScreen(const SVeskView* views, u32 count, video::SColor clearColor)
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver)
		return;
	SceneManager->grab();
	const core::recti screen = driver->getViewPort();
	// A redraw asked for while the effects already take a picture (by a script that their
	// drawing ran) draws into that picture.
	const bool postEffects = !PostEffects.getSceneTarget() && PostEffects.beginFrame(driver, Settings, clearColor);
	// Each view draws only 3D nodes; the overlays are drawn once after the loop.
	for (u32 i = 0; i < count; ++i)
	{
		// A later view may lie over an earlier one (a map in a corner): the earlier one's
		// depths must not hide what its camera sees.
		if (i)
			driver->clearZBuffer();
		driver->setViewPort(views[i].Viewport);
		SceneManager->setActiveCamera(views[i].Camera);
		drawFrameContents(0, 0, true, false, false);
	}
	// finishFrame puts back the viewport that beginFrame saved, which was the screen's. Without
	// effects, the screen viewport is set back here.
	if (postEffects)
		PostEffects.finishFrame();
	else
		driver->setViewPort(screen);
	drawFrameContents(0, 0, false, true, false);
	writeRegistrationStatistics();
	CurrentPass = EVRP_NONE;
	SceneManager->drop();
}

void CVeskSceneManagerExtension::drawFrameContents(ISceneDrawCallbacks* callbacks, const core::matrix4* transformation2D,
	bool nodes3D, bool overlays, bool ownPicture)
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	io::IAttributes* parameters = SceneManager->getParameters();
	// The counts start again at each drawing, so the parameters describe the latest one.
	RegistrationCalls = 0;
	RegistrationsCulled = 0;
	writeRegistrationStatistics();
	parameters->setAttribute(STATISTIC_DRAWN, 0);
	driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
	driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	// The texture matrices are reset too, so nothing set by the previous drawing carries over.
	for (u32 i = video::ETS_TEXTURE_0; i < video::ETS_COUNT; ++i)
		driver->setTransform(video::E_TRANSFORMATION_STATE(i), core::IdentityMatrix);
	driver->setAllowZWriteOnTransparent(parameters->getAttributeAsBool(scene::ALLOW_ZWRITE_ON_TRANSPARENT));

	scene::ISceneNode* root = SceneManager->getRootSceneNode();
	scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
	// The camera position is taken before registration, because addByDistance measures from it.
	CameraPosition = camera ? camera->getAbsolutePosition() : core::vector3df(0, 0, 0);
	const bool shadows = nodes3D && Settings.Shadows.Enabled;
	// Shadow casters are collected only while the frame's own picture is registered.
	if (shadows && ownPicture)
		ShadowMaps->beginCollecting();
	root->OnRegisterSceneNode();
	writeRegistrationStatistics();

	applyFogAndWind(driver);
	// Effects begin after registration but before anything is drawn, and the scene image is
	// cleared to the background color.
	const bool postEffects = ownPicture && PostEffects.beginFrame(driver, Settings, Settings.BackgroundColor);
	// A redraw from another camera or into a texture keeps the maps of its frame: the casters
	// stand where they stood, and drawing new maps would leave the redraw's target.
	if (shadows && ownPicture)
		ShadowMaps->drawMaps(driver, Settings.Shadows, camera, findShadowCastingLight(), PostEffects.getSceneTarget());
	else if (shadows)
		ShadowMaps->reuseMaps(driver);

	if (nodes3D)
	{
		// The pre-pass list is released before the other lists are drawn. drawRegisteredNodes
		// never touches it, so a pre-pass node may call drawRegisteredNodes.
		drawInOrder(PrePassList, EVRP_PRE_PASS);
		letGoOfNodes(PrePassList);
		drawRegisteredNodes(callbacks);
	}
	if (shadows)
		ShadowMaps->finishFrame(driver);

	core::array<scene::ISceneNode*> overlayNodes;
	// The overlays are moved out so they survive clearRenderLists. They are drawn after the
	// effects finish, so the effects never process them.
	overlayNodes.swap(OverlayList);
	clearRenderLists();
	if (postEffects)
		PostEffects.finishFrame();
	if (overlays)
	{
		CVeskDriverExtension* driverExtension = getDriverExtension(driver);
		if (driverExtension && transformation2D)
			driverExtension->set2DTransformation(transformation2D);
		drawInOrder(overlayNodes, EVRP_2D);
		if (driverExtension && transformation2D)
			driverExtension->set2DTransformation(0);
	}
	// The overlays' references are dropped even when overlays were not asked for.
	letGoOfNodes(overlayNodes);
}
