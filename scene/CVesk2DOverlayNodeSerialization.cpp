/*
 * Turns an overlay node's settings into two forms and back: a binary record written and read field
 * by field through the Vesk serializer, and named attributes for an attribute list. The binary
 * reader takes values in order with no names, so each read must match its write in order and type.
 * Derived node classes reuse the rectangle-and-background helpers so they store those parts alike.
 * Reading attributes changes only what the given attributes name. It converts the rectangle when
 * its mode changes, and it looks up the font again only when drawing text or the font description
 * changed.
 */
#include "scene/CVesk2DOverlayNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "scene/vesk2DRectangles.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// Index 0 is absolute pixels and 1 is relative; the closing null ends the list for the attribute
// enum.
const c8* const POSITION_MODE_NAMES[] = { "absolute (pixels)", "relative (percent)", 0 };
// The names follow E_ALIGNMENT's values, so an enum index is an alignment value.
const c8* const ALIGNMENT_NAMES[] = { "top left", "center", "multiline", 0 };
// Stored font descriptions carry this prefix; the Font attribute shows and takes them without it.
const c8* const FONT_PREFIX = "#fnt_";
const c8* const WHITESPACE = " \t\n\r";

//! The description as the "Font" attribute shows it: trimmed, without its prefix.
core::stringc fontAttribute(const core::stringc& description)
{
	core::stringc font = description;
	font.trim(WHITESPACE);
	// This is the length of FONT_PREFIX and must change with it. Example: "  #fnt_title " becomes
	// "title"; a description without the prefix is only trimmed.
	const u32 prefixLength = 5;
	if (font.equalsn(FONT_PREFIX, prefixLength))
		font = font.subString(prefixLength, font.size() - prefixLength);
	return font;
}

video::SColor withAlpha(video::SColor color, u32 alpha)
{
	color.setAlpha(alpha);
	return color;
}

} // end anonymous namespace

// Only the values of the current mode are written, so a reader must read the mode flag first to
// know whether four ints or four floats follow.
void CVesk2DOverlayNode::writeRectangleAndBackground(CVeskSerializer* writer)
{
	writer->writeBool(PositionAbsolute);
	if (PositionAbsolute)
	{
		writer->writeInt(PixelX);
		writer->writeInt(PixelY);
		writer->writeInt(PixelWidth);
		writer->writeInt(PixelHeight);
	}
	else
	{
		writer->writeFloat(RelativeX);
		writer->writeFloat(RelativeY);
		writer->writeFloat(RelativeWidth);
		writer->writeFloat(RelativeHeight);
	}
	writer->writeBool(DrawBackground);
	writer->writeColor(BackgroundColor);
}

void CVesk2DOverlayNode::readRectangleAndBackground(CVeskDeserializer* reader)
{
	PositionAbsolute = reader->readBool();
	// Mirrors writeRectangleAndBackground read for read; the values of the mode that was not
	// stored keep what they held before.
	if (PositionAbsolute)
	{
		PixelX = reader->readInt();
		PixelY = reader->readInt();
		PixelWidth = reader->readInt();
		PixelHeight = reader->readInt();
	}
	else
	{
		RelativeX = reader->readFloat();
		RelativeY = reader->readFloat();
		RelativeWidth = reader->readFloat();
		RelativeHeight = reader->readFloat();
	}
	DrawBackground = reader->readBool();
	BackgroundColor = reader->readColor();
}

void CVesk2DOverlayNode::writeBinary(CVeskSerializer* writer)
{
	// Written as an int rather than a bool; readBinary keeps only bit 0, so any odd value reads
	// back as smooth.
	writer->writeInt(Smooth ? 1 : 0);
	writeRectangleAndBackground(writer);
	writer->writeTexture(Image);
	writer->writeTexture(HoverImage);
	writer->writeBool(KeepAspectRatio);
	writer->writeBool(DrawText);
	// Only one signed byte is stored, so alignment values must fit a signed char.
	writer->writeChar(s8(Alignment));
	writer->writeString(Text);
	writer->writeString(FontDescription);
	writer->writeColor(TextColor);
	writer->writeBool(OnHoverAnimate);
	writer->writeBool(OnHoverSetTextColor);
	writer->writeColor(OnHoverTextColor);
	writer->writeBool(OnHoverSetBackgroundColor);
	writer->writeColor(OnHoverBackgroundColor);
	writer->writeBool(OnHoverShowImage);
}

void CVesk2DOverlayNode::readBinary(CVeskDeserializer* reader)
{
	Smooth = (reader->readInt() & 1) != 0;
	readRectangleAndBackground(reader);
	// Going through the setters grabs the new textures and drops the ones held before.
	setImage(reader->readTexture());
	setHoverImage(reader->readTexture());
	KeepAspectRatio = reader->readBool();
	DrawText = reader->readBool();
	Alignment = reader->readChar();
	reader->readString(Text);
	reader->readString(FontDescription);
	TextColor = reader->readColor();
	OnHoverAnimate = reader->readBool();
	OnHoverSetTextColor = reader->readBool();
	OnHoverTextColor = reader->readColor();
	OnHoverSetBackgroundColor = reader->readBool();
	OnHoverBackgroundColor = reader->readColor();
	OnHoverShowImage = reader->readBool();
	// The font is looked up only when text will be drawn, using the description just read.
	if (DrawText && Text.size())
		updateFont();
}

void CVesk2DOverlayNode::deserializeNameAndVisibility(io::IAttributes* in)
{
	if (in->existsAttribute("Name"))
		setName(in->getAttributeAsString("Name"));
	if (in->existsAttribute("Visible"))
		setVisible(in->getAttributeAsBool("Visible"));
}

void CVesk2DOverlayNode::serializeRectangleAndBackground(io::IAttributes* out) const
{
	// Index 0 is absolute and 1 is relative, matching POSITION_MODE_NAMES.
	out->addEnum("Position Mode", PositionAbsolute ? 0 : 1, POSITION_MODE_NAMES);
	if (PositionAbsolute)
	{
		out->addInt("Pos X (pixels)", PixelX);
		out->addInt("Pos Y (pixels)", PixelY);
		out->addInt("Width (pixels)", PixelWidth);
		out->addInt("Height (pixels)", PixelHeight);
	}
	else
	{
		// Fractions are shown as percent: 0.25 becomes 25.
		out->addFloat("Pos X (percent)", RelativeX * 100.f);
		out->addFloat("Pos Y (percent)", RelativeY * 100.f);
		out->addFloat("Width (percent)", RelativeWidth * 100.f);
		out->addFloat("Height (percent)", RelativeHeight * 100.f);
	}
	out->addBool("Draw Background", DrawBackground);
	if (DrawBackground)
	{
		out->addColor("Background Color", BackgroundColor);
		// The alpha is listed on its own next to the colour; reading puts it back over the
		// colour's alpha.
		out->addInt("Alpha", s32(BackgroundColor.getAlpha()));
	}
}

void CVesk2DOverlayNode::deserializeRectangleAndBackground(io::IAttributes* in)
{
	// The value is -1 when the attribute is missing, which keeps the current mode.
	const s32 mode = in->existsAttribute("Position Mode") ? in->getAttributeAsEnumeration("Position Mode", POSITION_MODE_NAMES) : -1;
	const bool absolute = mode < 0 ? PositionAbsolute : mode == 0;
	if (absolute != PositionAbsolute)
	{
		// The values given for the new mode describe some other rectangle: the overlay stays
		// where it is instead.
		const core::rect<s32> current = getScreenRect(false);
		const s32 width = getClampedWidth(current);
		const s32 height = getClampedHeight(current);
		if (absolute)
			setPixelRect(current.UpperLeftCorner.X, current.UpperLeftCorner.Y, width, height);
		else
		{
			video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
			const core::rect<s32> viewport = driver ? driver->getViewPort() : core::rect<s32>(0, 0, 0, 0);
			const f32 viewportWidth = f32(viewport.getWidth());
			const f32 viewportHeight = f32(viewport.getHeight());
			// With no driver or an empty viewport the relative values stay as they were, but the
			// mode still turns relative below. Example: a 200 by 100 pixel rectangle at (100, 50)
			// on an 800 by 600 viewport becomes 0.125, about 0.083, 0.25 and about 0.167.
			if (viewportWidth != 0.f && viewportHeight != 0.f)
				setRelativeRect(f32(current.UpperLeftCorner.X) / viewportWidth, f32(current.UpperLeftCorner.Y) / viewportHeight,
					f32(width) / viewportWidth, f32(height) / viewportHeight);
			PositionAbsolute = false;
		}
	}
	else if (absolute)
	{
		// Each value is taken only when its attribute is present, so a partial list leaves the
		// others unchanged.
		if (in->existsAttribute("Pos X (pixels)"))
			PixelX = in->getAttributeAsInt("Pos X (pixels)");
		if (in->existsAttribute("Pos Y (pixels)"))
			PixelY = in->getAttributeAsInt("Pos Y (pixels)");
		if (in->existsAttribute("Width (pixels)"))
			PixelWidth = in->getAttributeAsInt("Width (pixels)");
		if (in->existsAttribute("Height (pixels)"))
			PixelHeight = in->getAttributeAsInt("Height (pixels)");
	}
	else
	{
		// Percent back to fractions: 25 becomes 0.25.
		if (in->existsAttribute("Pos X (percent)"))
			RelativeX = in->getAttributeAsFloat("Pos X (percent)") * 0.01f;
		if (in->existsAttribute("Pos Y (percent)"))
			RelativeY = in->getAttributeAsFloat("Pos Y (percent)") * 0.01f;
		if (in->existsAttribute("Width (percent)"))
			RelativeWidth = in->getAttributeAsFloat("Width (percent)") * 0.01f;
		if (in->existsAttribute("Height (percent)"))
			RelativeHeight = in->getAttributeAsFloat("Height (percent)") * 0.01f;
	}

	if (in->existsAttribute("Draw Background"))
		DrawBackground = in->getAttributeAsBool("Draw Background");
	// The colour and alpha are read only while the background is drawn, matching what
	// serializeRectangleAndBackground writes.
	if (DrawBackground && in->existsAttribute("Background Color"))
	{
		BackgroundColor = in->getAttributeAsColor("Background Color");
		// The alpha is clamped to 0..255, so 300 becomes 255 and -5 becomes 0.
		if (in->existsAttribute("Alpha"))
			BackgroundColor.setAlpha(u32(core::clamp(in->getAttributeAsInt("Alpha"), 0, 255)));
	}
}

void CVesk2DOverlayNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	// A null target or the ATTRIBUTES_NONE flag writes nothing at all.
	if (!out || (options && (options->Flags & ATTRIBUTES_NONE)))
		return;
	out->addString("Name", Name.c_str());
	out->addBool("Visible", IsVisible);
	serializeRectangleAndBackground(out);
	out->addTexture("Image", Image);
	// The image options are listed only while an image is set; Sharp Image is the inverse of
	// Smooth.
	if (Image)
	{
		out->addBool("Keep Aspect Ratio", KeepAspectRatio);
		out->addBool("Sharp Image", !Smooth);
	}
	out->addBool("Draw Text", DrawText);
	if (DrawText)
	{
		out->addString("Text", Text.c_str());
		out->addEnum("Alignment", Alignment, ALIGNMENT_NAMES);
		out->addColor("TextColor", TextColor);
		// The font is shown without its prefix; deserializeAttributes adds the prefix again.
		out->addString("Font", fontAttribute(FontDescription).c_str());
	}
	out->addBool("OnHover Animate", OnHoverAnimate);
	// Hover settings are nested: each colour or image appears only when its switch is on.
	if (OnHoverAnimate)
	{
		out->addBool("OnHover Set TextColor", OnHoverSetTextColor);
		if (OnHoverSetTextColor)
			out->addColor("OnHover TextColor", OnHoverTextColor);
		out->addBool("OnHover Set BackgroundColor", OnHoverSetBackgroundColor);
		if (OnHoverSetBackgroundColor)
			out->addColor("OnHover BackgroundColor", OnHoverBackgroundColor);
		out->addBool("OnHover Show Image", OnHoverShowImage);
		if (OnHoverShowImage)
			out->addTexture("OnHover Image", HoverImage);
	}
}

void CVesk2DOverlayNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	deserializeNameAndVisibility(in);
	deserializeRectangleAndBackground(in);

	if (in->existsAttribute("Image"))
		setImage(in->getAttributeAsTexture("Image"));
	if (in->existsAttribute("Keep Aspect Ratio"))
		KeepAspectRatio = in->getAttributeAsBool("Keep Aspect Ratio");
	if (in->existsAttribute("Sharp Image"))
		Smooth = !in->getAttributeAsBool("Sharp Image");

	// Whether text was drawn and which font was named before, so the code below can tell whether
	// the font must be looked up again.
	const bool drewText = DrawText && Text.size();
	const core::stringc oldFontDescription = FontDescription;
	if (in->existsAttribute("Draw Text"))
		DrawText = in->getAttributeAsBool("Draw Text");
	if (DrawText)
	{
		if (in->existsAttribute("Text"))
			Text = in->getAttributeAsString("Text");
		if (in->existsAttribute("Alignment"))
		{
			const s32 alignment = in->getAttributeAsEnumeration("Alignment", ALIGNMENT_NAMES);
			if (alignment >= 0)
				Alignment = alignment;
		}
		// A line feed anywhere in the text forces the multiline alignment, whatever the Alignment
		// attribute said.
		if (Text.findFirst('\n') >= 0)
			Alignment = EA_MULTILINE;
		if (in->existsAttribute("TextColor"))
			TextColor = withAlpha(in->getAttributeAsColor("TextColor"), 255);
		if (in->existsAttribute("Font"))
		{
			core::stringc font = in->getAttributeAsString("Font");
			font.trim(WHITESPACE);
			// For example, " title " is stored as "#fnt_title".
			FontDescription = FONT_PREFIX;
			FontDescription += font;
		}
	}
	const bool drawsText = DrawText && Text.size();
	// updateFont does nothing while DrawText is off, so turning text off keeps the old font.
	if (drawsText != drewText || FontDescription != oldFontDescription)
		updateFont();

	if (in->existsAttribute("OnHover Animate"))
		OnHoverAnimate = in->getAttributeAsBool("OnHover Animate");
	if (OnHoverAnimate)
	{
		if (in->existsAttribute("OnHover Set TextColor"))
			OnHoverSetTextColor = in->getAttributeAsBool("OnHover Set TextColor");
		if (OnHoverSetTextColor && in->existsAttribute("OnHover TextColor"))
			OnHoverTextColor = withAlpha(in->getAttributeAsColor("OnHover TextColor"), 255);
		if (in->existsAttribute("OnHover Set BackgroundColor"))
			OnHoverSetBackgroundColor = in->getAttributeAsBool("OnHover Set BackgroundColor");
		if (OnHoverSetBackgroundColor && in->existsAttribute("OnHover BackgroundColor"))
			OnHoverBackgroundColor = withAlpha(in->getAttributeAsColor("OnHover BackgroundColor"), BackgroundColor.getAlpha());
		if (in->existsAttribute("OnHover Show Image"))
			OnHoverShowImage = in->getAttributeAsBool("OnHover Show Image");
		// This is read while hover animation is on, whether or not OnHover Show Image is set.
		if (in->existsAttribute("OnHover Image"))
			setHoverImage(in->getAttributeAsTexture("OnHover Image"));
	}
}
