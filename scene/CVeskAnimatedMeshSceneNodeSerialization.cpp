// The payload and the attributes of the animated mesh node.
#include "scene/CVeskAnimatedMeshSceneNode.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "scene/CVeskSkinnedMeshData.h"

#include <IAttributes.h>
#include <ILogger.h>
#include <IrrlichtDevice.h>
#include <ISkinnedMesh.h>

using namespace irr;

namespace
{

//! Payload flags.
enum
{
	// Payload flags: bit 1 means a blend time follows the looping flag, bit 2 means dummy-child
	// records follow the mesh; a payload whose flags are 0 reads as blending on with the default
	// time.
	PAYLOAD_HAS_BLEND_TIME = 1,
	PAYLOAD_HAS_DUMMY_CHILDREN = 2
};

// Used when the payload flags are 0 and when the BlendTimeMs attribute is below 1.
const s32 DEFAULT_BLEND_TIME_MS = 250;
//! Bytes of one stored dummy-child record: node id and joint index.
const long DUMMY_CHILD_RECORD_BYTES = 8;

// Only offered in the attribute's list; unless a named range has this name, setAnimationName
// changes nothing for it.
const c8* const ANIMATION_EDIT = "<edit>";
const c8* const ANIMATION_ALL = "All";
const c8* const ANIMATION_NONE = "None";

} // end anonymous namespace

const c8* CVeskAnimatedMeshSceneNode::getAnimationName() const
{
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	const s32 last = getLastFrame();
	for (u32 i = 0; data && i < data->Ranges.size(); ++i)
	{
		const SVeskAnimationRange& range = data->Ranges[i];
		// Each range is clamped the way the frame loop is, so a range 5..200 on a mesh whose last
		// frame is 120 matches StartFrame 5, EndFrame 120.
		if (core::clamp(range.FirstFrame, 0, last) == StartFrame
			&& core::clamp(range.LastFrame, StartFrame, last) == EndFrame)
			return range.Name.c_str();
	}
	// With no named match, a range over more than one frame reads as "All", a single frame as
	// "None".
	return StartFrame != EndFrame ? ANIMATION_ALL : ANIMATION_NONE;
}

void CVeskAnimatedMeshSceneNode::setAnimationName(const core::stringc& name)
{
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	const SVeskAnimationRange* range = data ? data->findRange(name.c_str()) : 0;
	if (range)
	{
		// A range already playing is left alone, so setting the same name again neither restarts
		// it nor changes its speed.
		if (range->FirstFrame == StartFrame && range->LastFrame == EndFrame)
			return;
		// A Speed of 0 keeps the current speed.
		if (range->Speed != 0.f)
			setFramesPerMs(range->Speed);
		setFrameLoop(range->FirstFrame, range->LastFrame);
	}
	else if (name == ANIMATION_NONE)
		setFrameLoop(0, 0);
	else if (name == ANIMATION_ALL && getSkinnedMesh())
	{
		const s32 last = getLastFrame();
		// An end frame one short of the last still counts as already playing everything.
		if (StartFrame == 0 && (EndFrame == last || EndFrame == last - 1))
			return;
		if (data && data->AnimationSpeed != 0.f)
			setFramesPerMs(data->AnimationSpeed);
		setFrameLoop(0, last);
	}
}

void CVeskAnimatedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addBool("Looping", Looping);
	// Written in frames per second: 0.03 frames per ms gives 30.
	out->addFloat("FramesPerSecond", FramesPerMs * 1000.f);

	core::array<const c8*> literals;
	const CVeskSkinnedMeshData* data = getSkinnedMeshData();
	for (u32 i = 0; data && i < data->Ranges.size(); ++i)
		literals.push_back(data->Ranges[i].Name.c_str());
	literals.push_back(ANIMATION_EDIT);
	literals.push_back(ANIMATION_ALL);
	literals.push_back(ANIMATION_NONE);
	// The list ends with a null entry.
	literals.push_back(0);
	out->addEnum("Animation", getAnimationName(), literals.const_pointer());

	out->addBool("AnimationBlending", AnimationBlending);
	// The blend time is only written while blending is on.
	if (AnimationBlending)
		out->addInt("BlendTimeMs", BlendTimeMs);
}

void CVeskAnimatedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	if (in->existsAttribute("Looping"))
		Looping = in->getAttributeAsBool("Looping");
	// The speed is read before Animation, so a named range with its own speed overrides
	// FramesPerSecond.
	if (in->existsAttribute("FramesPerSecond"))
		setAnimationSpeed(in->getAttributeAsFloat("FramesPerSecond"));
	if (in->existsAttribute("Animation"))
		setAnimationName(in->getAttributeAsEnumeration("Animation"));

	// A missing AnimationBlending switches blending off and leaves BlendTimeMs as it was.
	if (!in->existsAttribute("AnimationBlending"))
	{
		AnimationBlending = false;
		return;
	}
	AnimationBlending = in->getAttributeAsBool("AnimationBlending");
	if (AnimationBlending && in->existsAttribute("BlendTimeMs"))
	{
		BlendTimeMs = in->getAttributeAsInt("BlendTimeMs");
		// A stored 0 or -5 becomes 250.
		if (BlendTimeMs < 1)
			BlendTimeMs = DEFAULT_BLEND_TIME_MS;
	}
}

void CVeskAnimatedMeshSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeBool(ReadOnlyMaterials);
	// This int and the byte below are written as zero; readBinary reads and discards them.
	writer->writeInt(0);
	writer->writeInt(StartFrame);
	writer->writeInt(EndFrame);
	writer->writeFloat(FramesPerMs);
	writer->writeByte(0);
	writer->writeBool(Looping);
	writer->writeInt(PAYLOAD_HAS_BLEND_TIME | PAYLOAD_HAS_DUMMY_CHILDREN);
	// A 0 here reads back as blending off.
	writer->writeInt(AnimationBlending ? BlendTimeMs : 0);
	writer->writeMesh(Mesh);
	writer->writeInt(s32(AnimatedDummyChildren.size()));
	for (u32 i = 0; i < AnimatedDummyChildren.size(); ++i)
	{
		const SAnimatedDummySceneNodeChild& child = AnimatedDummyChildren[i];
		// A record not yet resolved keeps its stored id.
		writer->writeInt(child.Node ? child.Node->getID() : child.NodeId);
		writer->writeInt(child.JointIndex);
	}
}

void CVeskAnimatedMeshSceneNode::readBinary(CVeskDeserializer* reader)
{
	Box = reader->readBox();
	ReadOnlyMaterials = reader->readBool();
	reader->readInt();
	const s32 firstFrame = reader->readInt();
	const s32 lastFrame = reader->readInt();
	const f32 framesPerMs = reader->readFloat();
	reader->readByte();
	Looping = reader->readBool();
	const s32 flags = reader->readInt();
	if (flags == 0)
	{
		AnimationBlending = true;
		BlendTimeMs = DEFAULT_BLEND_TIME_MS;
	}
	if (flags & PAYLOAD_HAS_BLEND_TIME)
	{
		BlendTimeMs = reader->readInt();
		AnimationBlending = BlendTimeMs > 0;
	}
	scene::IAnimatedMesh* mesh = reader->readMesh();
	if (mesh)
	{
		setMesh(mesh);
		// setMesh takes the mesh's whole frame range, so the stored range must be set after it.
		setFrameLoop(firstFrame, lastFrame);
	}
	setFramesPerMs(framesPerMs);
	// A NaN never equals itself, so this also warns when setFramesPerMs keeps the NaN.
	if (FramesPerMs != framesPerMs && reader->getDevice())
		reader->getDevice()->getLogger()->log("An animated mesh node's speed is no number; it shows the first frame of its range",
			Name.c_str(), ELL_WARNING);

	if (!(flags & PAYLOAD_HAS_DUMMY_CHILDREN))
		return;
	// Records from before are dropped, each releasing its node.
	dropAnimatedDummyChildren();
	const s32 stored = reader->readInt();
	const long bytesLeft = reader->getChunkEnd() - reader->getPosition();
	// The count is capped by the bytes left in the chunk: 1000 stored with 40 bytes left reads 5
	// records; a stored count of 0 or less reads none.
	const u32 count = stored > 0 && bytesLeft > 0 ? u32(core::min_(long(stored), bytesLeft / DUMMY_CHILD_RECORD_BYTES)) : 0;
	AnimatedDummyChildren.reallocate(count);
	for (u32 i = 0; i < count; ++i)
	{
		SAnimatedDummySceneNodeChild child;
		// Stays null until resolveAnimatedDummyChildren finds the id in this node's subtree.
		child.Node = 0;
		child.NodeId = reader->readInt();
		child.JointIndex = reader->readInt();
		AnimatedDummyChildren.push_back(child);
	}
}
