/*
 * Draws a textured quad that turns to face the active camera, and draws it into the shadow map
 * when OccludesLight is set. faceCamera rebuilds the four world-space vertices at every draw from
 * the node's absolute position, its Size and the camera, so render and renderToShadowMap both draw
 * with an identity world transform. setSize keeps Size nonzero and derives the bounding Box from
 * Size and IsVertical, so setVertical, deserializeAttributes, readBinary and clone all end by
 * calling it. setColor keeps TopColor and BottomColor and copies them into the vertices.
 */
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/veskBehaviours.h"
#include "render/CVeskNoShadowsReceived.h"
#include "render/veskMaterialRenderers.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/SVeskShadowCasterMaterials.h"
#include "render/veskRenderPass.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// Opaque dark grey, used for both the top and the bottom vertex colour until setColor is called.
const u32 NEUTRAL_VERTEX_COLOR = 0xFF404040;

} // end anonymous namespace

CVeskBillboardSceneNode::CVeskBillboardSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager,
	s32 id, const core::vector3df& position)
	: scene::IBillboardSceneNode(parent, sceneManager, id, position),
	  TopColor(NEUTRAL_VERTEX_COLOR), BottomColor(NEUTRAL_VERTEX_COLOR), OccludesLight(false), IsVertical(false)
{
	// Wound so that the quad's front faces the camera; the other order is culled away.
	const u16 indices[6] = { 0, 2, 1, 0, 3, 2 };
	for (u32 i = 0; i < 6; ++i)
		Indices[i] = indices[i];
	// V is 1 on vertices 0 and 3 and 0 on vertices 1 and 2, which matches setColor's bottom pair
	// (0, 3) and top pair (1, 2); U is 1 on vertices 0 and 1.
	Vertices[0].TCoords.set(1.f, 1.f);
	Vertices[1].TCoords.set(1.f, 0.f);
	Vertices[2].TCoords.set(0.f, 0.f);
	Vertices[3].TCoords.set(0.f, 1.f);
	// The default 10 by 10 size with IsVertical off gives a box of about ±3.33 on each axis, from
	// (10 + 10) / 6.
	setColor(TopColor, BottomColor);
	setSize(core::dimension2df(10.f, 10.f));
}

void CVeskBillboardSceneNode::OnRegisterSceneNode()
{
	// An invisible node skips registration, and so do its children, because the base call is
	// skipped as well.
	if (!IsVisible)
		return;
	registerVeskNodeForRendering(SceneManager, this, getVeskRegistrationPass(this, EVRP_AUTOMATIC));
	ISceneNode::OnRegisterSceneNode();
}

void CVeskBillboardSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	// Without a driver or an active camera there is no view to face, so nothing is drawn.
	if (!driver || !camera)
		return;

	// Held until the method returns, so its scope covers the draw call below.
	const CVeskNoShadowsReceived noShadows(driver);
	faceCamera(camera);
	// faceCamera has already placed the vertices in world coordinates, so the node's own
	// transformation must not be applied a second time.
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	setVeskMaterial(driver, Material);
	// Four vertices and two triangles, taken from the six indices.
	driver->drawIndexedTriangleList(Vertices, 4, Indices, 2);
}

void CVeskBillboardSceneNode::faceCamera(scene::ICameraSceneNode* camera)
{
	const core::vector3df position = getAbsolutePosition();
	// view becomes the unit direction from the camera to its target.
	core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
	view.normalize();
	const core::vector3df up = camera->getUpVector();
	core::vector3df horizontal = up.crossProduct(view);
	// When up is parallel to view the cross product is zero, and swapping up's X and Y gives a
	// usable axis instead: for up (0, 1, 0) horizontal becomes (1, 0, 0).
	if (horizontal.getLength() == 0.f)
		horizontal.set(up.Y, up.X, up.Z);
	horizontal.normalize();
	// Scaled to half the width, so with Width 10 each side edge lies 5 units from the centre.
	horizontal *= 0.5f * Size.Width;

	core::vector3df vertical;
	// A vertical billboard keeps its height along world -Y, so it only turns about the vertical
	// axis, and vertices 0 and 3 end up below the centre.
	if (IsVertical)
		vertical.set(0.f, -0.5f * Size.Height, 0.f);
	else
	{
		// Otherwise the height runs perpendicular to both the view and horizontal, so the quad
		// faces the camera fully.
		vertical = horizontal.crossProduct(view);
		vertical.normalize();
		vertical *= 0.5f * Size.Height;
	}

	Vertices[0].Pos = position + horizontal + vertical;
	Vertices[1].Pos = position + horizontal - vertical;
	Vertices[2].Pos = position - horizontal - vertical;
	Vertices[3].Pos = position - horizontal + vertical;
	// Every normal points back towards the camera.
	for (u32 i = 0; i < 4; ++i)
		Vertices[i].Normal = -view;

}

void CVeskBillboardSceneNode::renderToShadowMap(SVeskShadowCasterMaterials& materials)
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	// Only light-occluding billboards reach the shadow map, and the quad is turned towards the
	// active camera rather than towards a light.
	if (!driver || !camera || !OccludesLight)
		return;
	faceCamera(camera);
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	// The caster material is chosen from this node's material, in place of the setVeskMaterial
	// call that render makes.
	driver->setMaterial(materials.choose(Material));
	driver->drawIndexedTriangleList(Vertices, 4, Indices, 2);
}

scene::ESCENE_NODE_TYPE CVeskBillboardSceneNode::getType() const
{
	// The scene-node type is the format's own code, cast into the engine's enum.
	return scene::ESCENE_NODE_TYPE(VESK_NODE_BILLBOARD);
}

scene::ISceneNode* CVeskBillboardSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	// The constructor sets the default colours and size, and the copies below replace them.
	CVeskBillboardSceneNode* node = new CVeskBillboardSceneNode(newParent, newManager, ID, RelativeTranslation);
	node->cloneMembers(this, newManager);
	node->Material = Material;
	node->OccludesLight = OccludesLight;
	node->IsVertical = IsVertical;
	// setColor and setSize rebuild the vertices and the box; setSize runs after IsVertical is
	// copied so that the box uses the copied mode.
	node->setColor(TopColor, BottomColor);
	node->setSize(Size);
	// A parent takes its own reference, so dropping the construction reference leaves the parent
	// as owner; without a parent, the caller receives that reference.
	if (newParent)
		node->drop();
	return node;
}

void CVeskBillboardSceneNode::setSize(const core::dimension2df& size)
{
	Size = size;
	// A zero side becomes 1, so neither the quad nor the box collapses.
	if (core::iszero(Size.Width))
		Size.Width = 1.f;
	if (core::iszero(Size.Height))
		Size.Height = 1.f;

	const f32 w = Size.Width;
	const f32 h = Size.Height;
	if (IsVertical)
		Box = core::aabbox3df(-w / 3.f, -h / 3.f, -w / 3.f, w / 3.f, h / 3.f, w / 3.f);
	else
	{
		// Otherwise a cube is used whose half side is (w + h) / 6: a 10 by 20 quad gives ±5.
		const f32 half = (w + h) / 6.f;
		Box = core::aabbox3df(-half, -half, -half, half, half, half);
	}
	// Negative sizes from a document still give a box whose corners are ordered.
	Box.repair();
}

void CVeskBillboardSceneNode::setSize(f32 height, f32 bottomEdgeWidth, f32 topEdgeWidth)
{
	setSize(core::dimension2df(bottomEdgeWidth, height));
}

void CVeskBillboardSceneNode::getSize(f32& height, f32& bottomEdgeWidth, f32& topEdgeWidth) const
{
	height = Size.Height;
	bottomEdgeWidth = Size.Width;
	// The quad has a single width, so both edge widths report it.
	topEdgeWidth = Size.Width;
}

void CVeskBillboardSceneNode::setVertical(bool vertical)
{
	IsVertical = vertical;
	// Re-applies the size so that the box matches the new mode.
	setSize(Size);
}

void CVeskBillboardSceneNode::setColor(const video::SColor& overallColor)
{
	setColor(overallColor, overallColor);
}

void CVeskBillboardSceneNode::setColor(const video::SColor& topColor, const video::SColor& bottomColor)
{
	TopColor = topColor;
	BottomColor = bottomColor;
	// Vertices 0 and 3 form the bottom edge and vertices 1 and 2 the top; in vertical mode that
	// bottom edge lies below the centre.
	Vertices[0].Color = BottomColor;
	Vertices[1].Color = TopColor;
	Vertices[2].Color = TopColor;
	Vertices[3].Color = BottomColor;
}

void CVeskBillboardSceneNode::getColor(video::SColor& topColor, video::SColor& bottomColor) const
{
	topColor = TopColor;
	bottomColor = BottomColor;
}

void CVeskBillboardSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addFloat("Width", Size.Width);
	out->addFloat("Height", Size.Height);
	out->addBool("OccludesLight", OccludesLight);
	out->addBool("IsVertical", IsVertical);
}

void CVeskBillboardSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	// Starts from the current size, so a missing Width or Height keeps its value; the flags are
	// read before setSize so the box follows the loaded IsVertical.
	core::dimension2df size = Size;
	if (in->existsAttribute("Width"))
		size.Width = in->getAttributeAsFloat("Width");
	if (in->existsAttribute("Height"))
		size.Height = in->getAttributeAsFloat("Height");
	if (in->existsAttribute("OccludesLight"))
		OccludesLight = in->getAttributeAsBool("OccludesLight");
	if (in->existsAttribute("IsVertical"))
		IsVertical = in->getAttributeAsBool("IsVertical");
	setSize(size);
}

void CVeskBillboardSceneNode::writeBinary(CVeskSerializer* writer)
{
	// Layout: box, width, height, then one flag byte; readBinary reads them in the same order.
	writer->writeBox(Box);
	writer->writeFloat(Size.Width);
	writer->writeFloat(Size.Height);
	writer->writeByte(u8((OccludesLight ? FLAG_OCCLUDES_LIGHT : 0) | (IsVertical ? FLAG_IS_VERTICAL : 0)));
}

void CVeskBillboardSceneNode::readBinary(CVeskDeserializer* reader)
{
	// Reading the box advances the stream past it, but setSize below recomputes Box, so the stored
	// value is not kept.
	Box = reader->readBox();
	core::dimension2df size;
	size.Width = reader->readFloat();
	size.Height = reader->readFloat();
	const u8 flags = reader->readByte();
	OccludesLight = (flags & FLAG_OCCLUDES_LIGHT) != 0;
	IsVertical = (flags & FLAG_IS_VERTICAL) != 0;
	// The box follows from the size.
	setSize(size);
}
