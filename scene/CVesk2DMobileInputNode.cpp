/*
 * Builds the on-screen joystick or button node on top of the overlay node. The constructor makes
 * the input behaviour and keeps a reference to it, except in an editing host; the destructor has
 * it release held keys first. render draws the overlay's background and image and, in arrow-key
 * mode, a thumb placed from Stick, which the behaviour updates. Mode and key code travel through
 * both binary and attribute serialization, the key code only in single-key mode.
 */
#include "scene/CVesk2DMobileInputNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/veskDraw2D.h"
#include "scene/CVesk2DMobileInputAnimator.h"
#include "scene/vesk2DRectangles.h"
#include "scene/veskKeyNames.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <SceneParameters.h>

#include <cmath>

using namespace irr;

namespace
{

// Index i names input mode i; the closing null ends the list for the attribute enumeration calls.
const c8* const INPUT_MODE_NAMES[] = { "Cursor Key Emulation", "Emulate specific single Key", 0 };

} // end anonymous namespace

CVesk2DMobileInputNode::CVesk2DMobileInputNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	gui::IGUIEnvironment* guiEnvironment, gui::ICursorControl* cursorControl)
	: CVesk2DOverlayNode(parent, sceneManager, id, guiEnvironment, cursorControl), CursorImage(0), InputBehaviour(0),
	  Stick(0.f, 0.f), InputMode(EIM_ARROW_KEYS), KeyCode(KEY_KEY_A)
{
	DrawBackground = false;
	KeepAspectRatio = true;
	PixelWidth = 128;
	PixelHeight = 128;
	RelativeWidth = 0.2f;
	RelativeHeight = 0.3f;
	// An editing host moves the control around with the mouse; it must not press keys then.
	if (sceneManager && sceneManager->getParameters()->getAttributeAsBool(scene::IRR_SCENE_MANAGER_IS_EDITOR))
		return;
	// The reference from new stays in InputBehaviour while addAnimator takes its own, so the
	// behaviour outlives removal from the animator list until the destructor drops it.
	InputBehaviour = new CVesk2DMobileInputAnimator(this, sceneManager);
	addAnimator(InputBehaviour);
}

CVesk2DMobileInputNode::~CVesk2DMobileInputNode()
{
	if (InputBehaviour)
	{
		// A joystick deleted while held must not leave its keys down for ever.
		InputBehaviour->letGoOfNode();
		InputBehaviour->drop();
	}
	setCursorImage(0);
}

scene::ESCENE_NODE_TYPE CVesk2DMobileInputNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_2D_MOBILE_INPUT);
}

void CVesk2DMobileInputNode::setCursorImage(video::ITexture* texture)
{
	replaceHeldTexture(CursorImage, texture);
}

void CVesk2DMobileInputNode::setInputMode(E_INPUT_MODE mode, s32 keyCode)
{
	InputMode = mode;
	KeyCode = keyCode;
}

void CVesk2DMobileInputNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver)
		return;
	const bool hovered = isHovered();
	drawBackground(driver, hovered);
	video::ITexture* texture = getShownTexture(hovered);
	core::rect<s32> drawn, area;
	// Unlike the overlay's render, the image is drawn unfiltered and no text is drawn; a failed
	// aspect fit also skips the thumb.
	if (!texture || !drawImage(driver, texture, false, drawn, area))
		return;
	if (InputMode == EIM_ARROW_KEYS && CursorImage)
		drawThumb(driver, texture, drawn);
}

void CVesk2DMobileInputNode::drawThumb(video::IVideoDriver* driver, video::ITexture* background,
	const core::rect<s32>& drawn) const
{
	const core::dimension2du& thumbSize = CursorImage->getOriginalSize();
	const core::dimension2du& backgroundSize = background->getOriginalSize();
	if (!thumbSize.Width || !thumbSize.Height || !backgroundSize.Width || !backgroundSize.Height)
		return;
	const f32 width = f32(drawn.getWidth());
	const f32 height = f32(drawn.getHeight());
	// The thumb keeps its size relative to the background image: a 32 pixel thumb over a 128 pixel
	// background drawn 256 wide comes out 64 wide.
	const f32 thumbWidth = width * f32(thumbSize.Width) / f32(backgroundSize.Width);
	const f32 thumbHeight = height * f32(thumbSize.Height) / f32(backgroundSize.Height);
	// The square stick range is mapped onto a disc: the thumb stays inside the circle that
	// fits into the image.
	const f32 x = (Stick.X * std::sqrt(1.f - Stick.Y * Stick.Y * 0.5f) + 1.f) * 0.5f * width +
		f32(drawn.UpperLeftCorner.X) - thumbWidth * 0.5f;
	const f32 y = (Stick.Y * std::sqrt(1.f - Stick.X * Stick.X * 0.5f) + 1.f) * 0.5f * height +
		f32(drawn.UpperLeftCorner.Y) - thumbHeight * 0.5f;
	// Worked case with width 256 at left 0 and a 64 wide thumb: Stick (1, 0) gives (1 + 1) * 0.5 *
	// 256 - 32 = 224, centring the thumb on the right edge. Stick (1, 1) shrinks each component to
	// sqrt(0.5), about 0.71, which is the diagonal point on the circle.
	const s32 left = truncateToInt(x), top = truncateToInt(y);
	drawVesk2DImage(driver, CursorImage,
		core::rect<s32>(left, top, left + truncateToInt(thumbWidth), top + truncateToInt(thumbHeight)),
		core::rect<s32>(0, 0, s32(thumbSize.Width), s32(thumbSize.Height)), false);
}

scene::ISceneNode* CVesk2DMobileInputNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	// The copy gets a behaviour of its own from its constructor; the source's behaviour answers
	// null to createClone, so it is not copied.
	CVesk2DMobileInputNode* node = new CVesk2DMobileInputNode(newParent, newManager, ID, GUIEnvironment, CursorControl);
	node->cloneMembers(this, newManager);
	node->copyOverlayMembers(this);
	node->setCursorImage(CursorImage);
	node->Stick = Stick;
	node->InputMode = InputMode;
	node->KeyCode = KeyCode;
	// With a parent, the parent holds the copy and the reference from new is dropped; without one,
	// the caller receives it.
	if (newParent)
		node->drop();
	return node;
}

void CVesk2DMobileInputNode::writeBinary(CVeskSerializer* writer)
{
	// The leading 0, the field order and the key code only in single-key mode must match
	// readBinary exactly; readBinary reads the mode before deciding whether a key code follows.
	writer->writeInt(0);
	writeRectangleAndBackground(writer);
	writer->writeTexture(Image);
	writer->writeTexture(HoverImage);
	writer->writeBool(KeepAspectRatio);
	writer->writeTexture(CursorImage);
	writer->writeInt(InputMode);
	if (InputMode == EIM_SINGLE_KEY)
		writer->writeInt(KeyCode);
}

void CVesk2DMobileInputNode::readBinary(CVeskDeserializer* reader)
{
	reader->readInt();
	readRectangleAndBackground(reader);
	setImage(reader->readTexture());
	setHoverImage(reader->readTexture());
	KeepAspectRatio = reader->readBool();
	setCursorImage(reader->readTexture());
	InputMode = reader->readInt();
	if (InputMode == EIM_SINGLE_KEY)
		KeyCode = reader->readInt();
}

void CVesk2DMobileInputNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out || (options && (options->Flags & ATTRIBUTES_NONE)))
		return;
	out->addString("Name", Name.c_str());
	out->addBool("Visible", IsVisible);
	// The mode is stored by name, and the key code as its key name, only in single-key mode. Keep
	// Aspect Ratio is written only when an image is set.
	out->addEnum("Input Mode", InputMode, INPUT_MODE_NAMES);
	if (InputMode == EIM_SINGLE_KEY)
		out->addEnum("Key", getVeskKeyName(KeyCode), getVeskKeyNames());
	serializeRectangleAndBackground(out);
	out->addTexture("Image", Image);
	out->addTexture("CursorImage", CursorImage);
	if (Image)
		out->addBool("Keep Aspect Ratio", KeepAspectRatio);
}

void CVesk2DMobileInputNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Input Mode"))
	{
		// A name missing from INPUT_MODE_NAMES gives a negative value and keeps the current mode.
		// The mode is settled before Key, so Key applies when either the new or the kept mode is
		// single-key.
		const s32 mode = in->getAttributeAsEnumeration("Input Mode", INPUT_MODE_NAMES);
		if (mode >= 0)
			InputMode = mode;
	}
	if (InputMode == EIM_SINGLE_KEY && in->existsAttribute("Key"))
		KeyCode = getVeskKeyCode(in->getAttributeAsString("Key").c_str());
	deserializeNameAndVisibility(in);
	deserializeRectangleAndBackground(in);
	if (in->existsAttribute("Image"))
		setImage(in->getAttributeAsTexture("Image"));
	if (in->existsAttribute("CursorImage"))
		setCursorImage(in->getAttributeAsTexture("CursorImage"));
	if (in->existsAttribute("Keep Aspect Ratio"))
		KeepAspectRatio = in->getAttributeAsBool("Keep Aspect Ratio");
}
