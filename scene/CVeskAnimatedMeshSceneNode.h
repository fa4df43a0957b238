#ifndef HX_C_VESK_ANIMATED_MESH_SCENE_NODE_H
#define HX_C_VESK_ANIMATED_MESH_SCENE_NODE_H

#include "format/IVeskRecordCompletion.h"
#include "format/IVeskSerializationSupport.h"
#include "render/IVeskNodeAnimationSteps.h"
#include "render/IVeskShadowMapCaster.h"

#include <IAnimatedMeshSceneNode.h>
#include <irrArray.h>
#include <irrString.h>
#include <quaternion.h>

namespace irr
{
namespace scene
{
class ISkinnedMesh;
}
}

class CVeskSkinnedMeshData;
struct SVeskAnimationRange;

//! A joint's animated pose when a cross-fade began.
struct SJointBlendingBeginState
{
	irr::core::vector3df Position;
	irr::core::vector3df Scale;
	irr::core::quaternion Rotation;
};

//! A dummy transformation node that follows a joint of the skinned mesh.
struct SAnimatedDummySceneNodeChild
{
	//! Grabbed; null until the stored id was resolved.
	irr::scene::ISceneNode* Node;
	//! Index into the skinned mesh's joint list.
	irr::s32 JointIndex;
	//! The node's id as the document stores it; -1 for a child made at run time.
	irr::s32 NodeId;
};

//! Plays an animated mesh, above all a skinned character: a frame range in a loop or once,
//! cross-fading the joints when the animation changes or a loop wraps around, with the mesh's
//! named animations offered as an attribute, and dummy transformation nodes that follow joints
//! so that other nodes can be carried by a bone.
//!
//! Speeds: the node plays framesPerMs (frames per millisecond), as the document and the named
//! animation ranges of CVeskSkinnedMeshData store them. setAnimationSpeed and getAnimationSpeed
//! keep the engine interface's unit, frames per second; setFramesPerMs and getFramesPerMs take
//! the stored unit. So a named range's Speed is set with setFramesPerMs(range->Speed), or with
//! setAnimationSpeed(range->Speed * 1000).
//!
//! Times are the engine timer's milliseconds (the device's timer through the services object;
//! without one, the time of the last OnAnimate).
class CVeskAnimatedMeshSceneNode : public irr::scene::IAnimatedMeshSceneNode, public IVeskSerializationSupport,
	public IVeskRecordCompletion, public IVeskShadowMapCaster, public IVeskNodeAnimationSteps
{
public:
	CVeskAnimatedMeshSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
	~CVeskAnimatedMeshSceneNode() override;

	// The scene node.
	void OnRegisterSceneNode() override;
	void OnAnimate(irr::u32 timeMs) override;
	//! The frame advances before the behaviours run; joint-following children are placed after
	//! the children were animated.
	void beginNodeAnimation(irr::u32 timeMs) override;
	void endNodeAnimation(irr::u32 timeMs) override;
	void render() override;
	//! The mesh of the current frame. Kept for a shadow-map renderer: with this player's drivers
	//! no shadow pass runs.
	void renderToShadowMap(SVeskShadowCasterMaterials& materials) override;
	const irr::core::aabbox3df& getBoundingBox() const override;
	//! Out of range: a scratch material whose changes are lost.
	irr::video::SMaterial& getMaterial(irr::u32 index) override;
	irr::u32 getMaterialCount() const override;
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	// The animated mesh node.
	//! Null is ignored. Takes the mesh's materials, the whole frame range and, for a skinned
	//! mesh with a default speed, that speed.
	void setMesh(irr::scene::IAnimatedMesh* mesh) override;
	irr::scene::IAnimatedMesh* getMesh() override;
	//! Clamped to the frame range; cross-fades from the pose shown so far.
	void setCurrentFrame(irr::f32 frame) override;
	//! Frames are clamped to the mesh (begin and end swapped when end < begin); false without
	//! a mesh. A changed range starts at its first frame.
	bool setFrameLoop(irr::s32 begin, irr::s32 end) override;
	//! Frames per second; negative plays backwards.
	void setAnimationSpeed(irr::f32 framesPerSecond) override;
	irr::f32 getAnimationSpeed() const override;
	irr::f32 getFrameNr() const override { return CurrentFrame; }
	irr::s32 getStartFrame() const override { return StartFrame; }
	irr::s32 getEndFrame() const override { return EndFrame; }
	void setLoopMode(bool playAnimationLooped) override { Looping = playAnimationLooped; }
	bool getLoopMode() const override { return Looping; }
	//! Told, with this node, when a range played once reaches its end; grabbed.
	void setAnimationEndCallback(irr::scene::IAnimationEndCallBack* callback = 0) override;
	void setReadOnlyMaterials(bool readOnly) override { ReadOnlyMaterials = readOnly; }
	bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }
	//! The skinned mesh's joint count; 0 for other meshes.
	irr::u32 getJointCount() const override;
	//! Joints are followed by dummy children (addAnimatedDummyChild), not by bone nodes: null.
	irr::scene::IBoneSceneNode* getJointNode(const irr::c8* jointName) override { return 0; }
	irr::scene::IBoneSceneNode* getJointNode(irr::u32 jointID) override { return 0; }
	//! Stencil shadow volumes are not used by this player; the engine's volume node class is
	//! not available to programs, so none is made.
	irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh* shadowMesh = 0,
		irr::s32 id = -1, bool zfailmethod = true, irr::f32 infinity = 10000.0f) override;
	//! Only MD2 meshes have these animations; the player loads none, so these answer false.
	bool setMD2Animation(irr::scene::EMD2_ANIMATION_TYPE anim) override { return false; }
	bool setMD2Animation(const irr::c8* animationName) override { return false; }
	const irr::scene::SMD3QuaternionTag* getMD3TagTransformation(const irr::core::stringc& tagname) override { return 0; }
	//! Joints are always posed by the node itself.
	void setJointMode(irr::scene::E_JOINT_UPDATE_ON_RENDER mode) override {}
	//! The cross-fade length in seconds; 0 switches cross-fades off.
	void setTransitionTime(irr::f32 seconds) override;
	//! Poses the skinned mesh's joints at the current frame.
	void animateJoints(bool calculateAbsolutePositions = true) override;
	void setRenderFromIdentity(bool on) override {}

	// What the program adds.
	//! Frames per millisecond, the stored unit; negative plays backwards, a speed that is no
	//! number stops the animation.
	void setFramesPerMs(irr::f32 framesPerMs);
	irr::f32 getFramesPerMs() const { return FramesPerMs; }
	//! The mesh as a skinned mesh, or null.
	irr::scene::ISkinnedMesh* getSkinnedMesh() const;
	//! The skinned mesh's stored extras (named ranges, default speed, collision box), or null.
	const CVeskSkinnedMeshData* getSkinnedMeshData() const;
	//! The number of the mesh's last frame; 0 without a mesh or frames.
	irr::s32 getLastFrame() const;
	//! The skinned mesh's named animation range of that name, ignoring case, or null.
	const SVeskAnimationRange* findAnimationRange(const irr::c8* name) const;
	//! The "Animation" attribute's value: the first named range that is the frame range, else
	//! "All" or "None".
	const irr::c8* getAnimationName() const;
	//! Plays the named range of that name (its speed too, when it has one), "None" (frame 0)
	//! or, for a skinned mesh, "All"; other names change nothing.
	void setAnimationName(const irr::core::stringc& name);
	bool getAnimationBlending() const { return AnimationBlending; }
	void setAnimationBlending(bool blending) { AnimationBlending = blending; }
	irr::s32 getBlendTimeMs() const { return BlendTimeMs; }
	void setBlendTimeMs(irr::s32 blendTimeMs) { BlendTimeMs = blendTimeMs; }
	//! True while a cross-fade runs.
	bool isBlending() const { return Blending; }

	//! A new dummy transformation node below this node that follows joint jointIndex, with an
	//! id no node of the scene has; null unless the mesh is a skinned mesh with animation.
	irr::scene::ISceneNode* addAnimatedDummyChild(irr::s32 jointIndex);
	//! Turns the stored ids into the dummy transformation nodes of this subtree; records whose
	//! node is missing or of another kind are dropped.
	void resolveAnimatedDummyChildren() override;
	//! Every record holding oldNode holds newNode instead when it is a dummy transformation
	//! node, else nothing (used when a subtree was copied).
	void replaceAnimatedDummyChild(irr::scene::ISceneNode* oldNode, irr::scene::ISceneNode* newNode);
	irr::u32 getAnimatedDummyChildCount() const { return AnimatedDummyChildren.size(); }
	const SAnimatedDummySceneNodeChild& getAnimatedDummyChild(irr::u32 index) const { return AnimatedDummyChildren[index]; }

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	IVeskRecordCompletion* getRecordCompletion() override { return this; }

private:
	//! What a frame advance met on its way.
	enum E_FRAME_EVENT
	{
		EFE_NONE,
		//! A loop started over.
		EFE_WRAPPED,
		//! A range played once reached its end just now.
		EFE_ENDED
	};

	irr::u32 now() const;
	//! The frame for time timeMs.
	irr::f32 advanceFrame(irr::u32 timeMs, E_FRAME_EVENT& event) const;
	//! Freezes the pose at shownFrame (with any cross-fade still running) as the pose the
	//! joints fade from.
	void startCrossFade(irr::f32 shownFrame);
	//! Poses the joints at frame, weighed against the frozen pose while a cross-fade runs.
	void poseJoints(irr::f32 frame);
	//! Poses the joints at the current frame, skins the mesh and updates its box.
	void skinAtCurrentFrame(irr::scene::ISkinnedMesh* skinned);
	//! The mesh to draw for the current frame.
	irr::scene::IMesh* getFrameMesh();
	void drawDebugData(irr::video::IVideoDriver* driver);
	void followJointsWithDummyChildren();
	void dropAnimatedDummyChildren();

	irr::core::array<irr::video::SMaterial> Materials;
	irr::video::SMaterial ScratchMaterial;
	irr::core::aabbox3df Box;
	irr::scene::IAnimatedMesh* Mesh;
	irr::scene::IMesh* LastFrameMesh;
	irr::u32 BeginFrameTime;
	irr::s32 StartFrame;
	irr::s32 EndFrame;
	irr::f32 FramesPerMs;
	irr::f32 CurrentFrame;
	irr::f32 LastFrame;
	irr::u32 LastAnimationTime;
	bool Looping;
	bool ReadOnlyMaterials;
	bool AnimationBlending;
	irr::s32 BlendTimeMs;
	irr::u32 BlendStartTime;
	bool Blending;
	bool RenderedOnce;
	irr::scene::IAnimationEndCallBack* AnimationEndCallback;
	irr::s32 PassCount;
	irr::core::array<SJointBlendingBeginState> BlendBeginStates;
	irr::core::array<SAnimatedDummySceneNodeChild> AnimatedDummyChildren;
};

#endif
