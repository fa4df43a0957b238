/*
 * Plays an animated mesh's frames on a scene node: device time becomes a frame number within a
 * start and end range, either looping or stopping once with an end callback. The node keeps its
 * own copy of each buffer's material. It draws the buffers whose transparency matches the current
 * render pass, and it skins skinned meshes at the current frame before drawing or casting shadows.
 * setCurrentFrame and setFrameLoop backdate BeginFrameTime so that advanceFrame, run from
 * OnAnimate, carries on from the chosen frame. Cloning copies the play state and points
 * joint-following dummy children at their copies.
 */
#include "scene/CVeskAnimatedMeshSceneNode.h"

#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/SVeskShadowCasterMaterials.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/veskBehaviours.h"
#include "scene/veskCopiedNodes.h"
#include "scene/veskMaterialPasses.h"
#include "services/EdrixServices.h"

#include <ISceneManager.h>
#include <ISkinnedMesh.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace
{

//! Two frame numbers closer than this show the same frame mesh.
const f32 SAME_FRAME_TOLERANCE = 0.000001f;
//! The longest span of milliseconds a frame range is played in, a little below 2^31.
const f32 LONGEST_MS = 2147483520.f;

//! ms as a whole number of milliseconds the timer can count: speeds near 0 make ranges
//! longer than that.
s32 toWholeMs(f32 ms)
{
	// NaN gives 0. Example: 100 frames at 1e-9 frames per ms would take 1e11 ms and is clamped to
	// LONGEST_MS.
	return std::isnan(ms) ? 0 : s32(core::clamp(ms, -LONGEST_MS, LONGEST_MS));
}

} // end anonymous namespace

CVeskAnimatedMeshSceneNode::CVeskAnimatedMeshSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager,
	s32 id, const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale)
	: scene::IAnimatedMeshSceneNode(parent, sceneManager, id, position, rotation, scale),
	  Box(-1, -1, -1, 1, 1, 1), Mesh(0), LastFrameMesh(0), BeginFrameTime(0), StartFrame(0), EndFrame(0),
	  FramesPerMs(0.25f), CurrentFrame(0.f), LastFrame(0.f), LastAnimationTime(0), Looping(true),
	  ReadOnlyMaterials(false), AnimationBlending(true), BlendTimeMs(250), BlendStartTime(0), Blending(false),
	  RenderedOnce(false), AnimationEndCallback(0), PassCount(0)
{
	// Without a device timer, now() returns LastAnimationTime, which is still 0 here.
	BeginFrameTime = now();
}

CVeskAnimatedMeshSceneNode::~CVeskAnimatedMeshSceneNode()
{
	dropAnimatedDummyChildren();
	if (AnimationEndCallback)
		AnimationEndCallback->drop();
	if (Mesh)
		Mesh->drop();
}

u32 CVeskAnimatedMeshSceneNode::now() const
{
	irr::edrix::EdrixServices* services = getEdrixServices();
	IrrlichtDevice* device = services ? services->getDevice() : 0;
	// Falls back to the time of the last OnAnimate when no device or timer can be reached.
	return device && device->getTimer() ? device->getTimer()->getTime() : LastAnimationTime;
}

scene::ISkinnedMesh* CVeskAnimatedMeshSceneNode::getSkinnedMesh() const
{
	// Returns null for any mesh that is not skinned, so callers can test the result.
	return Mesh && Mesh->getMeshType() == scene::EAMT_SKINNED ? static_cast<scene::ISkinnedMesh*>(Mesh) : 0;
}

const CVeskSkinnedMeshData* CVeskAnimatedMeshSceneNode::getSkinnedMeshData() const
{
	return getSkinnedMesh() ? CVeskSkinnedMeshData::find(Mesh) : 0;
}

const SVeskAnimationRange* CVeskAnimatedMeshSceneNode::findAnimationRange(const c8* name) const
{
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	return data ? data->findRange(name, true) : 0;
}

void CVeskAnimatedMeshSceneNode::setMesh(scene::IAnimatedMesh* mesh)
{
	// A null mesh is ignored and the old one is kept.
	if (!mesh)
		return;
	// The new mesh is grabbed before the old one is dropped, so setting the same mesh again does
	// not free it.
	mesh->grab();
	if (Mesh)
		Mesh->drop();
	Mesh = mesh;
	// The cached frame mesh and any cross-fade belong to the old mesh.
	LastFrameMesh = 0;
	Blending = false;
	BlendBeginStates.clear();
	Box = Mesh->getBoundingBox();

	// Materials are copied from frame 0; a null buffer still gets a default material so indices
	// stay aligned with the buffers.
	Materials.set_used(0);
	scene::IMesh* firstFrame = Mesh->getMesh(0);
	for (u32 i = 0; firstFrame && i < firstFrame->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = firstFrame->getMeshBuffer(i);
		Materials.push_back(buffer ? buffer->getMaterial() : video::SMaterial());
	}

	// Playback restarts over the whole mesh; the skinned data's own speed, when nonzero, replaces
	// the current one.
	StartFrame = 0;
	EndFrame = getLastFrame();
	CurrentFrame = 0.f;
	BeginFrameTime = now();
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	if (data && data->AnimationSpeed != 0.f)
		setFramesPerMs(data->AnimationSpeed);
}

scene::IAnimatedMesh* CVeskAnimatedMeshSceneNode::getMesh()
{
	return Mesh;
}

s32 CVeskAnimatedMeshSceneNode::getLastFrame() const
{
	// A mesh may report more frames than a frame number holds.
	const u32 frameCount = Mesh ? Mesh->getFrameCount() : 0;
	// An empty mesh gives 0; a count above 2^31 is capped to the largest s32.
	return frameCount ? s32(core::min_(frameCount - 1, u32(0x7FFFFFFF))) : 0;
}

bool CVeskAnimatedMeshSceneNode::setFrameLoop(s32 begin, s32 end)
{
	if (!Mesh)
		return false;
	const s32 last = getLastFrame();
	s32 start;
	s32 stop;
	// Reversed bounds are swapped: setFrameLoop(30, 10) with last frame 20 gives 10 to 20. Each
	// bound is clamped into 0..last, and stop never falls below start.
	if (end < begin)
	{
		start = core::clamp(end, 0, last);
		stop = core::clamp(begin, start, last);
	}
	else
	{
		start = core::clamp(begin, 0, last);
		stop = core::clamp(end, start, last);
	}
	// An unchanged range keeps playing where it is instead of restarting.
	if (start == StartFrame && stop == EndFrame)
		return true;
	StartFrame = start;
	EndFrame = stop;
	setCurrentFrame(f32(StartFrame));
	return true;
}

void CVeskAnimatedMeshSceneNode::setCurrentFrame(f32 frame)
{
	const f32 shownFrame = CurrentFrame;
	CurrentFrame = core::clamp(frame, f32(StartFrame), f32(EndFrame));
	// The milliseconds the range would have played to reach this frame. Example: start 10, frame
	// 20 at 0.025 frames per ms gives 400, so BeginFrameTime becomes 400 ms ago and advanceFrame
	// returns 20 now.
	const f32 playedMs = FramesPerMs != 0.f ? (CurrentFrame - f32(StartFrame)) / FramesPerMs : 0.f;
	BeginFrameTime = now() - u32(toWholeMs(playedMs));
	// The cross-fade starts from the frame that was showing before the jump.
	if (AnimationBlending && BlendTimeMs != 0)
		startCrossFade(shownFrame);
}

void CVeskAnimatedMeshSceneNode::setFramesPerMs(f32 framesPerMs)
{
	// Infinity or NaN sets the speed to 0, which holds playback on StartFrame.
	FramesPerMs = std::isfinite(framesPerMs) ? framesPerMs : 0.f;
}

void CVeskAnimatedMeshSceneNode::setAnimationSpeed(f32 framesPerSecond)
{
	setFramesPerMs(framesPerSecond * 0.001f);
}

f32 CVeskAnimatedMeshSceneNode::getAnimationSpeed() const
{
	return FramesPerMs * 1000.f;
}

void CVeskAnimatedMeshSceneNode::setTransitionTime(f32 seconds)
{
	// 0.25 seconds gives 250 ms; zero or a negative time turns blending off.
	BlendTimeMs = s32(seconds * 1000.f);
	AnimationBlending = BlendTimeMs > 0;
}

void CVeskAnimatedMeshSceneNode::setAnimationEndCallback(scene::IAnimationEndCallBack* callback)
{
	// The new callback is grabbed before the old one is dropped, so passing the current callback
	// again keeps it alive; null removes it.
	if (callback)
		callback->grab();
	if (AnimationEndCallback)
		AnimationEndCallback->drop();
	AnimationEndCallback = callback;
}

u32 CVeskAnimatedMeshSceneNode::getJointCount() const
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	return skinned ? skinned->getJointCount() : 0;
}

scene::IShadowVolumeSceneNode* CVeskAnimatedMeshSceneNode::addShadowVolumeSceneNode(const scene::IMesh* shadowMesh,
	s32 id, bool zfailmethod, f32 infinity)
{
	// No shadow volume node is made here; every call returns null.
	return 0;
}

f32 CVeskAnimatedMeshSceneNode::advanceFrame(u32 timeMs, E_FRAME_EVENT& event) const
{
	event = EFE_NONE;
	// A one-frame range or a zero speed stays on StartFrame with no event.
	if (StartFrame == EndFrame || FramesPerMs == 0.f)
		return f32(StartFrame);
	const bool forwards = FramesPerMs > 0.f;
	// Unsigned subtraction keeps the elapsed time right across a timer wraparound.
	const u32 elapsed = timeMs - BeginFrameTime;
	if (Looping)
	{
		// The length of one pass in ms. Example: frames 0 to 20 at 0.02 frames per ms take 1000
		// ms; after 1250 ms elapsed the remainder is 250, giving frame 5. Played backwards, the
		// speed is negative and counting starts at EndFrame.
		const u32 length = u32(core::abs_(toWholeMs(f32(EndFrame - StartFrame) / FramesPerMs)));
		const f32 frame = length == 0 ? f32(StartFrame)
			: f32(forwards ? StartFrame : EndFrame) + FramesPerMs * f32(elapsed % length);
		// A frame behind the current one in the playing direction means the loop started over.
		if (forwards ? frame < CurrentFrame : frame > CurrentFrame)
			event = EFE_WRAPPED;
		return frame;
	}
	const f32 frame = f32(forwards ? StartFrame : EndFrame) + FramesPerMs * f32(elapsed);
	if (forwards ? frame < f32(EndFrame) : frame > f32(StartFrame))
		return frame;
	// Once the end of the range is reached, the node stays on the last frame. EFE_ENDED is
	// reported only on the first call that gets there, because CurrentFrame equals that frame
	// afterwards.
	const f32 last = f32(forwards ? EndFrame : StartFrame);
	if (CurrentFrame != last)
		event = EFE_ENDED;
	return last;
}

void CVeskAnimatedMeshSceneNode::OnAnimate(u32 timeMs)
{
	// The end callback and the behaviours may remove this node from the scene.
	grab();
	beginNodeAnimation(timeMs);
	ISceneNode::OnAnimate(timeMs);
	endNodeAnimation(timeMs);
	drop();
}

void CVeskAnimatedMeshSceneNode::beginNodeAnimation(u32 timeMs)
{
	LastAnimationTime = timeMs;
	E_FRAME_EVENT event;
	const f32 frame = advanceFrame(timeMs, event);
	// At a wrap, the frame still showing is the one faded from.
	if (event == EFE_WRAPPED && AnimationBlending)
		startCrossFade(CurrentFrame);
	// Set before the callback runs, so the callback sees the final frame.
	CurrentFrame = frame;
	if (event == EFE_ENDED && AnimationEndCallback)
	{
		// Kept in a local and grabbed, as the callback may replace itself through
		// setAnimationEndCallback while it runs.
		scene::IAnimationEndCallBack* callback = AnimationEndCallback;
		callback->grab();
		callback->OnAnimationEnd(this);
		callback->drop();
	}
}

void CVeskAnimatedMeshSceneNode::endNodeAnimation(u32 timeMs)
{
	// Dummy children are moved to their joints after the base class has run the animators.
	if (!AnimatedDummyChildren.empty())
		followJointsWithDummyChildren();
}

void CVeskAnimatedMeshSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	// PassCount counts render calls in this frame, so debug data is drawn on the first pass only.
	PassCount = 0;
	registerForMaterialPasses(this, Materials.size(), [this](u32 i) { return &Materials[i]; });
	ISceneNode::OnRegisterSceneNode();
}

scene::IMesh* CVeskAnimatedMeshSceneNode::getFrameMesh()
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (skinned)
	{
		// Static skinned meshes are not skinned again.
		if (!skinned->isStatic())
			skinAtCurrentFrame(skinned);
		LastFrame = CurrentFrame;
		return skinned;
	}
	// Other meshes reuse the cached frame mesh while the frame moves by less than
	// SAME_FRAME_TOLERANCE.
	if (!LastFrameMesh || !core::equals(CurrentFrame, LastFrame, SAME_FRAME_TOLERANCE))
		LastFrameMesh = Mesh->getMesh(s32(CurrentFrame), 255, StartFrame, EndFrame);
	LastFrame = CurrentFrame;
	return LastFrameMesh;
}

void CVeskAnimatedMeshSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver || !Mesh)
		return;
	// render runs once per pass, and each buffer is drawn only in the pass that matches its
	// material's transparency.
	const bool transparentPass = getVeskCurrentRenderPass(SceneManager) == EVRP_TRANSPARENT;
	++PassCount;
	scene::IMesh* mesh = getFrameMesh();
	if (!mesh)
		return;
	RenderedOnce = true;
	Box = mesh->getBoundingBox();

	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	CVeskDriverExtension* driverExtension = getDriverExtension(driver);
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
		if (!buffer)
			continue;
		// Uses the node's copy of the material, or the buffer's own material past the copied
		// count.
		video::SMaterial& material = i < Materials.size() ? Materials[i] : buffer->getMaterial();
		if (isVeskTransparentMaterial(SceneManager, material) != transparentPass)
			continue;
		// Skinned buffers carry their own transform on top of the node's.
		if (skinned)
			driver->setTransform(video::ETS_WORLD, AbsoluteTransformation * skinned->getMeshBuffers()[i]->Transformation);
		// Unlit surfaces show no shadows.
		const bool receivesShadows = driverExtension && driverExtension->getReceivesShadows();
		if (receivesShadows && !material.Lighting)
			driverExtension->setReceivesShadows(false);
		setVeskMaterial(driver, material);
		driver->drawMeshBuffer(buffer);
		// Shadow receiving is switched back on after each unlit buffer, so the next buffer starts
		// as before.
		if (receivesShadows)
			driverExtension->setReceivesShadows(true);
	}
	// Restores the node's own transform for the debug drawing below.
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	if (DebugDataVisible && PassCount == 1)
		drawDebugData(driver);
}

void CVeskAnimatedMeshSceneNode::renderToShadowMap(SVeskShadowCasterMaterials& materials)
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	// Every buffer casts a shadow, whatever its transparency.
	scene::IMesh* mesh = driver && Mesh ? getFrameMesh() : 0;
	if (!mesh)
		return;
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
		if (!buffer)
			continue;
		if (skinned)
			driver->setTransform(video::ETS_WORLD, AbsoluteTransformation * skinned->getMeshBuffers()[i]->Transformation);
		materials.drawCaster(driver, buffer, i < Materials.size() ? Materials[i] : buffer->getMaterial());
	}
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
}

void CVeskAnimatedMeshSceneNode::drawDebugData(video::IVideoDriver* driver)
{
	video::SMaterial lines;
	lines.Lighting = false;
	driver->setMaterial(lines);
	if (DebugDataVisible & scene::EDS_BBOX)
		driver->draw3DBox(Box, video::SColor(255, 255, 255, 255));
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	// The skeleton is drawn as a line from each joint to each of its children.
	if (!skinned || !(DebugDataVisible & scene::EDS_SKELETON))
		return;
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
	for (u32 i = 0; i < joints.size(); ++i)
		for (u32 c = 0; c < joints[i]->Children.size(); ++c)
			driver->draw3DLine(joints[i]->GlobalAnimatedMatrix.getTranslation(),
				joints[i]->Children[c]->GlobalAnimatedMatrix.getTranslation(), video::SColor(255, 51, 66, 255));
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	if (skinned->isStatic() && data && data->hasCollisionBox())
		driver->draw3DBox(data->CollisionBox, video::SColor(255, 255, 128, 0));
}

const core::aabbox3df& CVeskAnimatedMeshSceneNode::getBoundingBox() const
{
	return Box;
}

video::SMaterial& CVeskAnimatedMeshSceneNode::getMaterial(u32 index)
{
	if (index < Materials.size())
		return Materials[index];
	// Out of range, this gives a fresh default material held by the node; changes to it are lost
	// on the next such call.
	ScratchMaterial = video::SMaterial();
	return ScratchMaterial;
}

u32 CVeskAnimatedMeshSceneNode::getMaterialCount() const
{
	return Materials.size();
}

scene::ESCENE_NODE_TYPE CVeskAnimatedMeshSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_ANIMATED_MESH);
}

scene::ISceneNode* CVeskAnimatedMeshSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(newParent, newManager, ID, RelativeTranslation,
		RelativeRotation, RelativeScale);
	node->cloneMembers(this, newManager);
	// The mesh is grabbed directly rather than through setMesh, which would reset the materials
	// and frames copied below.
	if (Mesh)
	{
		Mesh->grab();
		node->Mesh = Mesh;
	}
	node->Materials = Materials;
	node->Box = Box;
	node->BeginFrameTime = BeginFrameTime;
	node->StartFrame = StartFrame;
	node->EndFrame = EndFrame;
	node->FramesPerMs = FramesPerMs;
	node->CurrentFrame = CurrentFrame;
	node->LastFrame = LastFrame;
	node->LastAnimationTime = LastAnimationTime;
	node->Looping = Looping;
	node->ReadOnlyMaterials = ReadOnlyMaterials;
	node->AnimationBlending = AnimationBlending;
	node->BlendTimeMs = BlendTimeMs;
	node->BlendStartTime = BlendStartTime;
	node->Blending = Blending;
	node->BlendBeginStates = BlendBeginStates;
	node->RenderedOnce = RenderedOnce;
	node->setAnimationEndCallback(AnimationEndCallback);
	node->AnimatedDummyChildren = AnimatedDummyChildren;
	// The copied array shares this node's pointers, so each one is grabbed for the copy before
	// being swapped.
	for (u32 i = 0; i < node->AnimatedDummyChildren.size(); ++i)
		if (node->AnimatedDummyChildren[i].Node)
			node->AnimatedDummyChildren[i].Node->grab();
	// The engine copied the children: the copy's joints carry the copies of the dummy nodes,
	// not this node's own.
	core::array<SCopiedNode> copies;
	pairCopiedNodes(this, node, copies);
	// From index 1 on, each source dummy child in the copy is replaced by its own copy.
	for (u32 i = 1; i < copies.size(); ++i)
		node->replaceAnimatedDummyChild(copies[i].Source, copies[i].Copy);
	// With a parent, the parent holds the reference; without one, the caller keeps the
	// constructor's reference.
	if (newParent)
		node->drop();
	return node;
}
