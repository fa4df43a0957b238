/*
 * Holds a path node: node-space points, a tightness and an open or closed switch that together
 * define a Hermite curve, sampled in world space by getPathPosition. New points and tightness pass
 * through replaceUnusablePoints and usableNumber before they are kept. setPoints refits the
 * bounding box, while readBinary takes the box from the record. The node is drawn only when its
 * debug data is visible, as a box at each point and six lines per span. Attributes carry the
 * switch and tightness; the binary record carries the box, tightness, switch and points.
 */
#include "scene/CVeskPathSceneNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskNoShadowsReceived.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskRenderPass.h"
#include "services/veskUsableNumbers.h"

#include <IAttributes.h>
#include <ILogger.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

using namespace irr;

namespace
{

const video::SColor DEBUG_COLOUR(0x0081FF21);
//! Lines drawn per span of the debug figure.
const s32 LINES_PER_SPAN = 6;
//! Bytes of one stored point.
const long POINT_BYTES = 12;
//! Tangents are the points' distances times the tightness: beyond this they would carry the
//! curve far out of the points' range, and at last out of the float range.
const f32 MAX_TIGHTNESS = 1000.f;

} // end anonymous namespace

CVeskPathSceneNode::CVeskPathSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position)
	: scene::ISceneNode(parent, sceneManager, id, position), Tightness(0.5f), IsClosedCircle(false)
{
	// A new path starts with three points, so it already has two spans to draw and walk.
	Points.push_back(core::vector3df(0, 0, 0));
	Points.push_back(core::vector3df(10, 5, 5));
	Points.push_back(core::vector3df(20, 0, 0));
	fitBoxToPoints();
}

scene::ESCENE_NODE_TYPE CVeskPathSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_PATH);
}

void CVeskPathSceneNode::setTightness(f32 tightness)
{
	// The current Tightness is passed in as the value to keep when the new one is refused.
	Tightness = usableNumber(tightness, MAX_TIGHTNESS, Tightness, "path tightness");
}

void CVeskPathSceneNode::setPoints(const core::array<core::vector3df>& points)
{
	Points = points;
	replaceUnusablePoints();
	fitBoxToPoints();
}

void CVeskPathSceneNode::replaceUnusablePoints()
{
	u32 replaced = 0;
	// Replacement runs forward, so a run of bad points takes the last good one before it: A, bad,
	// bad becomes A, A, A.
	for (u32 i = 0; i < Points.size(); ++i)
		if (!isUsableVector(Points[i], VESK_MAX_COORDINATE))
		{
			// Keeping the count keeps the points that walkers know by their index.
			Points[i] = i > 0 ? Points[i - 1] : core::vector3df(0, 0, 0);
			++replaced;
		}
	if (replaced > 0)
		logUnusableNumber((core::stringc("path points: ") + core::stringc(replaced)).c_str());
}

void CVeskPathSceneNode::fitBoxToPoints()
{
	// An empty path still gets a 2-unit cube around the node's origin instead of an empty box.
	if (Points.empty())
	{
		Box = core::aabbox3df(-1, -1, -1, 1, 1, 1);
		return;
	}
	Box.reset(Points[0]);
	for (u32 i = 1; i < Points.size(); ++i)
		Box.addInternalPoint(Points[i]);
}

core::vector3df CVeskPathSceneNode::getPointWorldPosition(s32 index) const
{
	if (index < 0 || index >= getPointCount())
		return core::vector3df(0, 0, 0);
	core::vector3df point = Points[index];
	AbsoluteTransformation.transformVect(point);
	return point;
}

const core::vector3df& CVeskPathSceneNode::pointAround(s32 index) const
{
	const s32 count = getPointCount();
	// The double modulo wraps negative indices too: with 4 points, index -1 gives ((-1 % 4) + 4) %
	// 4 = 3. Callers must ensure at least one point.
	if (IsClosedCircle)
		return Points[((index % count) + count) % count];
	// On an open curve, index -1 and count map to the end points, so an end span's tangent uses
	// the end point itself.
	return Points[core::clamp(index, 0, count - 1)];
}

core::vector3df CVeskPathSceneNode::getPathPosition(f32 t) const
{
	const s32 count = getPointCount();
	if (count < 2)
		return core::vector3df(0, 0, 0);
	// A closed curve has count spans, the last one returning to the first point; an open one has
	// count - 1. With 3 open points, t = 0.75 gives u = 1.5: span 1 at fraction 0.5.
	const f32 u = IsClosedCircle ? f32(count) * t : core::clamp(t, 0.f, 1.f) * f32(count - 1);
	const f32 span = std::floor(u);
	const f32 s = u - span;
	// A non-finite or huge t still names a span: the fraction decides, the span wraps.
	const s32 i = std::isfinite(span) && std::fabs(span) < 1e9f ? s32(span) : 0;
	// The points before, at the start of, at the end of and after the span.
	const core::vector3df& a = pointAround(i - 1);
	const core::vector3df& b = pointAround(i);
	const core::vector3df& c = pointAround(i + 1);
	const core::vector3df& d = pointAround(i + 2);

	const f32 s2 = s * s;
	const f32 s3 = s2 * s;
	// Hermite basis: h1 and h2 weigh the span's end points, h3 and h4 their tangents; at s = 0 the
	// result is b and at s = 1 it is c.
	const f32 h1 = 2.f * s3 - 3.f * s2 + 1.f;
	const f32 h2 = -2.f * s3 + 3.f * s2;
	const f32 h3 = s3 - 2.f * s2 + s;
	const f32 h4 = s3 - s2;
	// Tangents are the differences of each end's neighbours times Tightness; 0.5 is the
	// Catmull-Rom curve, and 0 makes the curve ease to a stop at every point.
	const core::vector3df t1 = (c - a) * Tightness;
	const core::vector3df t2 = (d - b) * Tightness;
	core::vector3df q = b * h1 + c * h2 + t1 * h3 + t2 * h4;
	// The curve is evaluated in node space, then carried to world space.
	AbsoluteTransformation.transformVect(q);
	return q;
}

void CVeskPathSceneNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	// The node is queued for drawing only with debug data on; the base call still registers its
	// children either way.
	if (DebugDataVisible)
		registerVeskNodeForRendering(SceneManager, this, EVRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskPathSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver || !SceneManager->getActiveCamera())
		return;
	CVeskNoShadowsReceived noShadows(driver);
	// Points already come back in world space from the methods below, so the world transform is
	// identity.
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	video::SMaterial material;
	material.Lighting = false;
	setVeskMaterial(driver, material);
	const core::vector3df corner(1, 1, 1);
	if (Points.empty())
	{
		const core::vector3df centre = getAbsolutePosition();
		driver->draw3DBox(core::aabbox3df(centre - corner, centre + corner), DEBUG_COLOUR);
		return;
	}
	const s32 count = getPointCount();
	for (s32 k = 0; k < count; ++k)
	{
		const core::vector3df point = getPointWorldPosition(k);
		driver->draw3DBox(core::aabbox3df(point - corner, point + corner), DEBUG_COLOUR);
	}
	if (count < 2)
		return;
	// With 3 points each span covers t 0.5 and each of its six lines t 1/12.
	const f32 spanLength = 1.f / f32(count - 1);
	const f32 step = spanLength / f32(LINES_PER_SPAN);
	for (s32 k = 1; k < count; ++k)
	{
		const f32 start = f32(k - 1) * spanLength;
		for (s32 j = 0; j < LINES_PER_SPAN; ++j)
			driver->draw3DLine(getPathPosition(start + f32(j) * step), getPathPosition(start + f32(j + 1) * step),
				DEBUG_COLOUR);
	}
}

scene::ISceneNode* CVeskPathSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	// A missing parent or manager defaults to this node's own.
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskPathSceneNode* node = new CVeskPathSceneNode(newParent, newManager, ID, RelativeTranslation);
	node->cloneMembers(this, newManager);
	node->Tightness = Tightness;
	node->IsClosedCircle = IsClosedCircle;
	node->Points = Points;
	node->Box = Box;
	// A parent holds its own reference to the child, so the reference from new is released;
	// without a parent the caller keeps it.
	if (newParent)
		node->drop();
	return node;
}

void CVeskPathSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addBool("IsClosedCircle", IsClosedCircle);
	out->addFloat("Tightness", Tightness);
}

void CVeskPathSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	IsClosedCircle = in->getAttributeAsBool("IsClosedCircle");
	// Passing through setTightness keeps the current tightness if the stored one is refused.
	setTightness(in->getAttributeAsFloat("Tightness"));
}

// Record: box, tightness, closed flag, an int that is always 0 and is discarded by readBinary, the
// point count, then the points of 12 bytes each.
void CVeskPathSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeFloat(Tightness);
	writer->writeBool(IsClosedCircle);
	writer->writeInt(0);
	writer->writeInt(getPointCount());
	for (u32 i = 0; i < Points.size(); ++i)
		writer->writeVector(Points[i]);
}

void CVeskPathSceneNode::readBinary(CVeskDeserializer* reader)
{
	Box = reader->readBox();
	setTightness(reader->readFloat());
	IsClosedCircle = reader->readBool();
	reader->readInt();
	const s32 stored = reader->readInt();
	// The count is held to the points that fit before the chunk ends, so a damaged count cannot
	// read past the chunk or reserve a huge array: 40 bytes left fits 3 points, so a stored 1000
	// becomes 3, and a negative count becomes 0.
	const long bytesLeft = reader->getChunkEnd() - reader->getPosition();
	const s32 fits = bytesLeft > 0 ? s32(core::min_(bytesLeft / POINT_BYTES, long(0x7FFFFFFF))) : 0;
	const s32 count = core::clamp(stored, 0, fits);
	if (count != stored && reader->getDevice())
		reader->getDevice()->getLogger()->log("A path's point count does not fit its record; it keeps the points stored",
			core::stringc(stored).c_str(), ELL_WARNING);
	Points.clear();
	Points.reallocate(u32(count));
	for (s32 i = 0; i < count; ++i)
		Points.push_back(reader->readVector());
	// The box stays as read from the record and is not refitted to the points.
	replaceUnusablePoints();
}
