#include "scene/CVesk2DOverlayNode.h"
#include "format/veskUtf8.h"
#include "render/veskDraw2D.h"
#include "scene/CVeskFontManager.h"
#include "scene/vesk2DRectangles.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

//! Room the multiline layout leaves at the right edge.
const s32 WRAP_MARGIN = 6;

} // end anonymous namespace

void CVesk2DOverlayNode::updateFont()
{
	if (!GUIEnvironment || !DrawText)
		return;
	CVeskFontManager* fonts = new CVeskFontManager(GUIEnvironment);
	gui::IGUIFont* font = fonts->getFont(FontDescription.c_str());
	if (font)
		setFont(font);
	fonts->drop();
}

void CVesk2DOverlayNode::refreshWideText()
{
	if (Text == LastText)
		return;
	decodeVeskUtf8(Text, WideText);
	LastText = Text;
	LinesOutdated = true;
}

const core::array<core::stringw>& CVesk2DOverlayNode::getMultilineLayout(s32 width)
{
	refreshWideText();
	if (LinesOutdated || width != LastWrapWidth || Font != LastWrapFont)
		wrapText(width);
	return Lines;
}

namespace
{

//! The text with every line end (carriage return, line feed, or the two together) as one line
//! feed, built in one pass into room reserved once; lineEnds receives their number.
core::stringw joinLineEnds(const core::stringw& text, u32& lineEnds)
{
	core::stringw joined;
	joined.reserve(text.size() + 1);
	lineEnds = 0;
	for (u32 i = 0; i < text.size(); ++i)
	{
		const wchar_t c = text[i];
		if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
			continue;
		const bool lineEnd = c == L'\r' || c == L'\n';
		lineEnds += lineEnd;
		joined.append(lineEnd ? L'\n' : c);
	}
	return joined;
}

//! The width of text[begin, end), measured where it stands: the text is cut there for the font
//! and mended again, so no word is copied to be measured.
s64 measureWidth(gui::IGUIFont* font, core::stringw& text, u32 begin, u32 end)
{
	if (end <= begin)
		return 0;
	const wchar_t cut = text[end];
	text[end] = 0;
	const s64 width = font->getDimension(text.c_str() + begin).Width;
	text[end] = cut;
	return width;
}

} // end anonymous namespace

void CVesk2DOverlayNode::wrapText(s32 width)
{
	Lines.clear();
	if (!Font)
		return;
	LinesOutdated = false;
	LastWrapWidth = width;
	LastWrapFont = Font;
	const s64 limit = s64(width) - WRAP_MARGIN;

	// The line, the separators after it and the pending word are neighbouring stretches of the
	// text: [lineBegin, lineEnd), [lineEnd, wordBegin) and [wordBegin, i). Words are measured
	// once and lines copied once, so long texts cost no more than their length.
	u32 lineEnds = 0;
	core::stringw text = joinLineEnds(WideText, lineEnds);
	const u32 size = text.size();
	// Each line end ends a line; the lines are copied once more whenever the array grows.
	Lines.reallocate(lineEnds + 1);
	u32 lineBegin = 0;
	u32 lineEnd = 0;
	u32 wordBegin = 0;
	s64 lineWidth = 0;
	for (u32 i = 0; i < size; ++i)
	{
		const bool lineFeed = text[i] == L'\n';
		if (text[i] != L' ' && !lineFeed && i + 1 < size)
			continue;
		if (wordBegin < i)
		{
			const s64 wordWidth = measureWidth(Font, text, wordBegin, i);
			const s64 widened = lineWidth + measureWidth(Font, text, lineEnd, wordBegin) + wordWidth;
			if (widened > limit)
			{
				// A word too wide for an empty line stays on it rather than below an empty one.
				if (lineEnd > lineBegin)
					storeLine(text, lineBegin, lineEnd);
				lineBegin = wordBegin;
				lineWidth = wordWidth;
			}
			else
				lineWidth = widened;
			lineEnd = i;
		}
		// The character itself is a separator, the last one too, unmeasured.
		wordBegin = i + 1;
		if (lineFeed)
		{
			storeLine(text, lineBegin, i + 1);
			lineBegin = lineEnd = i + 1;
			lineWidth = 0;
		}
	}
	storeLine(text, lineBegin, size);
}

void CVesk2DOverlayNode::storeLine(const core::stringw& text, u32 begin, u32 end)
{
	core::stringw line = text.subString(begin, end - begin);
	// A line end stays on its line as the space it stands for.
	if (line.size() && line[line.size() - 1] == L'\n')
		line[line.size() - 1] = L' ';
	Lines.push_back(line);
}

void CVesk2DOverlayNode::drawText(video::IVideoDriver* driver, const core::rect<s32>& area, bool hovered)
{
	if (!DrawText || !Font || Text.size() == 0)
		return;
	refreshWideText();
	const video::SColor color = hovered && OnHoverSetTextColor ? OnHoverTextColor : TextColor;

	core::rect<s32> savedViewport;
	const core::position2di offset = beginVeskViewportText(driver, savedViewport);
	const core::rect<s32> clip = moveClamped(area, offset);
	if (Alignment != EA_MULTILINE)
	{
		const bool centred = Alignment == EA_CENTER;
		Font->draw(WideText, clip, color, centred, centred, &clip);
	}
	else
	{
		const core::array<core::stringw>& lines = getMultilineLayout(getClampedWidth(area));
		// Lines below the area would be clipped away entirely.
		s64 top = clip.UpperLeftCorner.Y;
		for (u32 i = 0; i < lines.size() && top < clip.LowerRightCorner.Y; ++i)
		{
			const core::rect<s32> lineArea(clip.UpperLeftCorner.X, s32(top), clip.LowerRightCorner.X, clip.LowerRightCorner.Y);
			Font->draw(lines[i], lineArea, color, false, false, &clip);
			top += Font->getDimension(lines[i].c_str()).Height;
		}
	}
	endVeskViewportText(driver, savedViewport);
}
