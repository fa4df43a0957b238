/*
 * Draws a mirroring water surface with a mesh. Each frame OnRegisterSceneNode registers the node
 * for the transparent pass, adds the pre-pass when a new reflection is due, and adds the 2D pass
 * when the camera is underwater; render picks the work by the current pass. In the pre-pass
 * drawReflection renders the scene from a camera mirrored at the water's height into a
 * render-target texture, and in the transparent pass drawSurface draws the mesh with the shared
 * program reading that texture. Program and render target are set up once, at the first
 * reflection.
 */
#include "scene/CVeskWaterSceneNode.h"

#include "format/veskTypeCodes.h"
#include "render/CVeskNoShadowsReceived.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "render/veskRenderTarget.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskWaterProgram.h"

#include <ICameraSceneNode.h>
#include <IMeshManipulator.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <SMesh.h>

#include <chrono>

using namespace irr;

namespace
{

// Reflection refresh timing in milliseconds, the smallest reflection width, and the reflection
// size used for detail levels other than high, middle and low.
const u32 REFRESH_INTERVAL_MS = 100;
const u32 REFRESH_CAP_MS = 1000;
const u32 MOVING_CAMERA_INTERVAL_MS = 10;
const u32 MINIMAL_REFLECTION_WIDTH = 64;
const u32 OTHER_DETAILS_SIZE = 512;

bool sameMatrix(const core::matrix4& a, const core::matrix4& b)
{
	// NaN differs from everything, itself included.
	for (u32 i = 0; i < 16; ++i)
		if (!(a[i] == b[i]))
			return false;
	return true;
}

} // end anonymous namespace

CVeskWaterSceneNode::CVeskWaterSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position)
	: CVeskMeshSceneNode(parent, sceneManager, id, position), ShaderSetUpDone(false), DrawingReflection(false),
	  LastReflectionTime(0), Program(0), WaterMaterialType(-1), ReflectionTexture(0), Clock(0), AnimationTime(0)
{
	setOccludesLight(false);
	setCollision(false);
	setReceivesNoShadows(false);
}

CVeskWaterSceneNode::~CVeskWaterSceneNode()
{
	if (Program)
		Program->drop();
	removeReflectionTexture();
	setRealTimeClock(0);
}

scene::ESCENE_NODE_TYPE CVeskWaterSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_WATER);
}

// The new clock is grabbed before the old one is dropped, so passing the current clock again does
// not free it.
void CVeskWaterSceneNode::setRealTimeClock(ITimer* clock)
{
	if (clock)
		clock->grab();
	if (Clock)
		Clock->drop();
	Clock = clock;
}

// Without a clock, the steady clock's milliseconds are cut to 32 bits.
u32 CVeskWaterSceneNode::now() const
{
	if (Clock)
		return Clock->getRealTime();
	return u32(std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now().time_since_epoch()).count());
}

void CVeskWaterSceneNode::removeReflectionTexture()
{
	if (!ReflectionTexture)
		return;
	if (SceneManager && SceneManager->getVideoDriver())
		SceneManager->getVideoDriver()->removeTexture(ReflectionTexture);
	ReflectionTexture = 0;
}

// For example, middle detail on 1920×1080 halves to 960×540, which rounds down to powers of two as
// 512×512; low detail on 200×150 gives 50×37, then 32×32, and the width is raised to 64.
core::dimension2du CVeskWaterSceneNode::getReflectionSize(s32 details, const core::dimension2du& screen)
{
	core::dimension2du size(OTHER_DETAILS_SIZE, OTHER_DETAILS_SIZE);
	if (details == SVeskWaterSettings::ED_HIGH)
		size = screen;
	else if (details == SVeskWaterSettings::ED_MIDDLE)
		size = core::dimension2du(screen.Width / 2, screen.Height / 2);
	else if (details == SVeskWaterSettings::ED_LOW)
		size = core::dimension2du(screen.Width / 4, screen.Height / 4);
	size = size.getOptimalSize(true, false, false);
	if (size.Width < MINIMAL_REFLECTION_WIDTH)
		size.Width = MINIMAL_REFLECTION_WIDTH;
	return size;
}

void CVeskWaterSceneNode::OnAnimate(u32 timeMs)
{
	// Kept for the program, which turns it into the waves' movement.
	AnimationTime = timeMs;
	CVeskMeshSceneNode::OnAnimate(timeMs);
}

bool CVeskWaterSceneNode::isReflectionDue(scene::ICameraSceneNode* camera, u32 time)
{
	// Zero means no reflection has been drawn yet, so the first one is always due.
	if (!LastReflectionTime)
		return true;
	u32 interval = REFRESH_INTERVAL_MS;
	if (camera)
	{
		const f32 distance = camera->getAbsolutePosition().getDistanceFrom(getAbsolutePosition());
		const f32 size = getBoundingBox().getExtent().getLength();
		// Far from a small surface the reflection changes little. The ratio is compared while it is
		// a float: an infinite distance (or an empty box) has no whole number of intervals.
		if (size < distance)
		{
			const f32 ratio = distance / size;
			// The cap allows 10 intervals: a ratio of 3.5 gives 300 ms, a ratio of 10 or more
			// gives 1000 ms.
			interval = ratio < f32(REFRESH_CAP_MS / interval) ? interval * u32(ratio) : REFRESH_CAP_MS;
		}
		const core::matrix4& view = camera->getViewMatrix();
		// A view that differs from the last one seen marks a moving camera, which overrides the
		// distance-based interval with 10 ms.
		if (!(view.isIdentity() && LastViewMatrix.isIdentity()) && !sameMatrix(view, LastViewMatrix))
			interval = MOVING_CAMERA_INTERVAL_MS;
		LastViewMatrix = view;
	}
	return time > LastReflectionTime + interval;
}

bool CVeskWaterSceneNode::isCameraUnderwater(scene::ICameraSceneNode* camera) const
{
	if (!camera)
		return false;
	const core::vector3df eye = camera->getAbsolutePosition();
	const core::aabbox3df box = getTransformedBoundingBox();
	// Underwater means below the node's own height and inside the horizontal extent of its
	// transformed box.
	return eye.Y < getAbsolutePosition().Y && eye.X >= box.MinEdge.X && eye.X <= box.MaxEdge.X && eye.Z >= box.MinEdge.Z
		&& eye.Z <= box.MaxEdge.Z;
}

void CVeskWaterSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
	// The pre-pass is registered only when the transparent registration succeeded, and the refresh
	// time advances only then.
	if (registerVeskNodeForRendering(SceneManager, this, EVRP_TRANSPARENT))
	{
		const u32 time = now();
		if (isReflectionDue(camera, time))
		{
			LastReflectionTime = time;
			registerVeskNodeForRendering(SceneManager, this, EVRP_PRE_PASS);
		}
	}
	if (isCameraUnderwater(camera))
		registerVeskNodeForRendering(SceneManager, this, EVRP_2D);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskWaterSceneNode::render()
{
	switch (getVeskCurrentRenderPass(SceneManager))
	{
	case EVRP_TRANSPARENT:
		// While the reflection is being drawn, the surface is kept out of its own mirror.
		if (!DrawingReflection)
			drawSurface();
		break;
	case EVRP_PRE_PASS:
		drawReflection();
		break;
	case EVRP_2D:
		if (!DrawingReflection && Settings.ColorWhenUnderwater)
			drawUnderwaterTint();
		break;
	default:
		break;
	}
}

void CVeskWaterSceneNode::afterShadowPass(video::IVideoDriver* driver)
{
}

void CVeskWaterSceneNode::beforeSolidPass(video::IVideoDriver* driver)
{
	// After the sky: what lies below the water's plane does not show in its mirror.
	driver->setClipPlane(0, core::plane3df(core::vector3df(0, 1, 0), -getAbsolutePosition().Y), true);
}

bool CVeskWaterSceneNode::setUpShader()
{
	// Later calls reuse the first attempt's outcome, needing both a material type and a reflection
	// target.
	if (ShaderSetUpDone)
		return WaterMaterialType != -1 && ReflectionTexture;
	ShaderSetUpDone = true;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	// Only OpenGL drivers get the shader; with others this returns false for good.
	if (driver->getDriverType() != video::EDT_OPENGL)
		return false;
	ReflectionTexture = driver->addRenderTargetTexture(getReflectionSize(Settings.Details, driver->getScreenSize()));
	if (!ReflectionTexture)
		return false;
	Program = CVeskWaterProgram::get(driver);
	if (!Program)
		return false;
	// The grab is balanced by the drop in the destructor.
	Program->grab();
	WaterMaterialType = Program->build();
	return WaterMaterialType != -1;
}

void CVeskWaterSceneNode::drawSurface()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	scene::IMesh* mesh = getMesh();
	if (!driver || !mesh)
		return;
	CVeskDriverExtension* extension = getDriverExtension(driver);
	// The driver's fog setting is saved, fog is forced off for the surface, and the saved setting
	// is restored afterwards.
	bool fogOverride = false, fogEnabled = false;
	if (extension)
	{
		extension->getFogOverride(fogOverride, fogEnabled);
		extension->setFogOverride(true, false);
	}
	{
		const CVeskNoShadowsReceived noShadows(driver);
		driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
		video::SMaterial material;
		material.Lighting = false;
		material.BackfaceCulling = false;
		// Without the program the surface uses the default material type, still showing the
		// reflection texture.
		if (WaterMaterialType != -1)
			material.MaterialType = video::E_MATERIAL_TYPE(WaterMaterialType);
		if (ReflectionTexture)
			material.setTexture(0, ReflectionTexture);
		// The first buffer's texture serves as the normal map for every buffer.
		if (mesh->getMeshBufferCount())
			material.setTexture(1, mesh->getMeshBuffer(0)->getMaterial().getTexture(0));
		// Every surface of the driver shares the program, which reads the one being drawn.
		if (Program)
			Program->setSurface(this);
		for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
		{
			setVeskMaterial(driver, material);
			driver->drawMeshBuffer(mesh->getMeshBuffer(i));
		}
		if (Program)
			Program->setSurface(0);
	}
	if (extension)
		extension->setFogOverride(fogOverride, fogEnabled);
}

void CVeskWaterSceneNode::drawReflection()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	CVeskSceneManagerExtension* scene = getSceneExtension(SceneManager);
	scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
	if (!driver || !scene)
		return;
	const bool shader = setUpShader();
	// The picture goes back where the scene is being drawn: the screen, or the image its post
	// effects process.
	video::ITexture* sceneTarget = scene->getSceneRenderTarget();
	const core::recti viewport = driver->getViewPort();
	// Without the shader or a camera, the reflection target is only cleared to the water colour
	// before returning to the scene's target.
	if (!shader || !camera)
	{
		if (ReflectionTexture && driver->setRenderTarget(ReflectionTexture, true, true, Settings.WaterColor))
			setVeskRenderTarget(driver, sceneTarget, false, true, video::SColor(0), viewport);
		return;
	}
	// ReflectionTexture is set here, since setUpShader returned true.
	const core::recti wholeReflection(core::position2di(0, 0), ReflectionTexture->getSize());
	if (!setVeskRenderTarget(driver, ReflectionTexture, true, true, scene->getSettings().BackgroundColor, wholeReflection))
		return;
	DrawingReflection = true;
	// What is drawn below may drop the camera from the tree; it must live until it is restored.
	camera->grab();
	// The camera's relative position, target, up vector and binding are saved to be restored after
	// the mirrored drawing.
	const core::vector3df position = camera->getPosition();
	const core::vector3df target = camera->getTarget();
	const core::vector3df up = camera->getUpVector();
	const bool bound = camera->getTargetAndRotationBinding();
	camera->bindTargetAndRotation(false);

	const f32 w = getAbsolutePosition().Y;
	const core::vector3df eye = camera->getAbsolutePosition();
	// Mirroring across the water plane: water at 10 and an eye at 25 give a mirrored eye at -5.
	core::vector3df mirroredEye(eye.X, 2 * w - eye.Y, eye.Z);
	// setPosition takes a position relative to the parent, so the world-space mirrored eye is
	// moved into the parent's space; if the parent's transform has no inverse, it stays in world
	// space.
	if (scene::ISceneNode* parent = camera->getParent())
	{
		core::matrix4 toParent;
		if (parent->getAbsoluteTransformation().getInverse(toParent))
			toParent.transformVect(mirroredEye);
	}
	camera->setPosition(mirroredEye);
	camera->updateAbsolutePosition();
	camera->setTarget(core::vector3df(target.X, 2 * w - target.Y, target.Z));
	camera->setUpVector(core::vector3df(0, 1, 0));

	scene->drawRegisteredNodes(this);
	// Turns off the clip plane that beforeSolidPass enabled.
	driver->setClipPlane(0, core::plane3df(core::vector3df(0, 1, 0), -w), false);

	camera->setPosition(position);
	camera->updateAbsolutePosition();
	camera->setTarget(target);
	camera->setUpVector(up);
	camera->bindTargetAndRotation(bound);
	camera->drop();
	// Returns to the scene's target and the viewport saved before drawing.
	setVeskRenderTarget(driver, sceneTarget, false, true, video::SColor(0), viewport);
	DrawingReflection = false;
}

void CVeskWaterSceneNode::drawUnderwaterTint()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	const core::dimension2du screen = driver->getScreenSize();
	driver->draw2DRectangle(Settings.UnderWaterColor, core::recti(0, 0, s32(screen.Width), s32(screen.Height)));
}

scene::ISceneNode* CVeskWaterSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	// The copy gets no program or reflection texture; it sets up its own on its first reflection.
	CVeskWaterSceneNode* node = new CVeskWaterSceneNode(newParent, newManager, ID, RelativeTranslation);
	node->cloneMembers(this, newManager);
	node->setReadOnlyMaterials(isReadOnlyMaterials());
	node->Settings = Settings;
	if (scene::SMesh* own = getOwnMesh())
	{
		// The own mesh is copied; the creation reference is released after handing the copy to the
		// node.
		scene::SMesh* copy = newManager->getMeshManipulator()->createMeshCopy(own);
		node->setOwnMesh(copy);
		copy->drop();
	}
	else if (getMesh())
		node->setMesh(getMesh());
	// With a parent, the parent holds the node and the caller's reference is released.
	if (newParent)
		node->drop();
	return node;
}
