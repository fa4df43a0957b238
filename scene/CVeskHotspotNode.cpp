/*
 * Draws a hotspot picture in the transparent pass at a point's projected place on the screen,
 * sized in screen pixels rather than world units. getScreenPosition projects a point through the
 * camera's projection and view matrices. getScreenRect grows that point into the picture's
 * rectangle, and render draws the texture into it. OFF_SCREEN passes through all three as the sign
 * that nothing is drawn. The node holds one reference to its texture, taken and released by
 * setImage.
 */
#include "scene/CVeskHotspotNode.h"

#include "format/veskTypeCodes.h"
#include "render/veskRenderPass.h"
#include "services/veskUsableNumbers.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>

#include <cmath>

using namespace irr;

const core::position2di CVeskHotspotNode::OFF_SCREEN(-10000, -10000);

namespace
{

//! Pixels from the screen's centre. With half a picture's size added, which an integer holds
//! whatever the picture's size, a place still fits an integer.
const f32 MAX_SCREEN_OFFSET = 1e6f;

} // end anonymous namespace

CVeskHotspotNode::CVeskHotspotNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position)
	: scene::ISceneNode(parent, sceneManager, id, position), Box(-1, -1, -1, 1, 1, 1), Width(32), Height(32), Image(0),
	  OnClickOpenWebsite(false), OnClickGotoScene(false), OnClickExecuteJScript(false), ReservedPair(0, 0),
	  ReservedNumber(-1), ReservedFlag(false)
{
	// A ±1 box would not fit a picture measured in pixels, so culling is off.
	setAutomaticCulling(scene::EAC_OFF);
}

CVeskHotspotNode::~CVeskHotspotNode()
{
	// Releases the node's reference to its texture.
	setImage(0);
}

scene::ESCENE_NODE_TYPE CVeskHotspotNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_HOTSPOT);
}

void CVeskHotspotNode::setImage(video::ITexture* image)
{
	// Grab comes before drop, so setting the texture already held does not free it in between.
	if (image)
		image->grab();
	if (Image)
		Image->drop();
	Image = image;
}

void CVeskHotspotNode::OnRegisterSceneNode()
{
	if (!IsVisible)
		return;
	registerVeskNodeForRendering(SceneManager, this, EVRP_TRANSPARENT);
	ISceneNode::OnRegisterSceneNode();
}

core::position2di CVeskHotspotNode::getScreenPosition(const core::vector3df& position, scene::ICameraSceneNode* camera) const
{
	if (!camera && SceneManager)
		camera = SceneManager->getActiveCamera();
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!camera || !driver)
		return OFF_SCREEN;
	const core::recti viewport = driver->getViewPort();
	const core::dimension2du screen = driver->getScreenSize();
	const s32 viewWidth = viewport.getWidth();
	const s32 viewHeight = viewport.getHeight();
	if (viewWidth <= 0 || viewHeight <= 0)
		return OFF_SCREEN;

	core::matrix4 transformation = camera->getProjectionMatrix();
	transformation *= camera->getViewMatrix();
	f32 projected[4] = { position.X, position.Y, position.Z, 1.f };
	transformation.multiplyWith1x4Matrix(projected);
	// A negative w puts the point behind the camera. A w of zero is taken as a divisor of one,
	// leaving the coordinates as they are.
	if (projected[3] < 0)
		return OFF_SCREEN;
	const f32 z = projected[3] == 0 ? 1.f : 1.f / projected[3];
	// Half of the whole screen, whatever part of it the viewport is.
	const s32 halfWidth = s32(f32(viewWidth / 2) * (f32(screen.Width) / f32(viewWidth)));
	const s32 halfHeight = s32(f32(viewHeight / 2) * (f32(screen.Height) / f32(viewHeight)));
	const f32 x = halfWidth * projected[0] * z;
	const f32 y = projected[1] * z * halfHeight;
	// A point far beside the view, or one that is not a number, lands on no pixel an integer
	// holds; no picture reaches the screen from there.
	if (!isUsableNumber(x, MAX_SCREEN_OFFSET) || !isUsableNumber(y, MAX_SCREEN_OFFSET))
		return OFF_SCREEN;
	// Rounds to nearest and flips y, because screen y grows downward. Example: a full 800x600
	// viewport gives halves of 400 and 300, and x/w = 0.5, y/w = 0.5 gives x 200 and y 150, so the
	// point lands at (600, 150).
	return core::position2di(halfWidth + s32(floorf(x + 0.5f)), halfHeight - s32(floorf(y + 0.5f)));
}

core::recti CVeskHotspotNode::getScreenRect() const
{
	// Width and Height scale by screen size over viewport size: a 32-pixel picture in a 512-wide
	// viewport of a 1024-wide screen spans 64. Halving rounds down, so an odd width of 33 at scale
	// 1 gives a rectangle 32 wide.
	const core::position2di centre = getScreenPosition(getAbsolutePosition());
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (centre == OFF_SCREEN || !driver)
		return core::recti(OFF_SCREEN, OFF_SCREEN);
	const core::recti viewport = driver->getViewPort();
	const core::dimension2du screen = driver->getScreenSize();
	const s32 halfWidth = clampedToInt(f32(Width) * (f32(screen.Width) / f32(viewport.getWidth()))) / 2;
	const s32 halfHeight = clampedToInt(f32(Height) * (f32(screen.Height) / f32(viewport.getHeight()))) / 2;
	return core::recti(centre.X - halfWidth, centre.Y - halfHeight, centre.X + halfWidth, centre.Y + halfHeight);
}

void CVeskHotspotNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!Image || !driver)
		return;
	const core::recti rect = getScreenRect();
	if (rect.UpperLeftCorner == OFF_SCREEN)
		return;
	const core::dimension2du size = Image->getOriginalSize();
	// Stretches the whole texture, at its original size, into the rectangle and uses the texture's
	// alpha channel.
	driver->draw2DImage(Image, rect, core::recti(0, 0, s32(size.Width), s32(size.Height)), 0, 0, true);
}
