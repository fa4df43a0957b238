/*
 * Keeps a GUI list box as a log view. The constructor adds it hidden, holding its title line.
 * addLine appends lines, shortened when too long, and shows the box. layout moves the box to the
 * top-right corner of the current screen size every frame.
 */
#include "player/CDebugConsole.h"

#include <cwchar>

using namespace irr;

CDebugConsole::CDebugConsole(gui::IGUIEnvironment* environment, const core::dimension2du& windowSize)
	: ListBox(environment->addListBox(computeCreationRectangle(windowSize), 0, -1, true))
{
	ListBox->addItem(L"Helixpane Debug Console");
	ListBox->setVisible(false);
	ListBox->setAutoScrollEnabled(true);
}

core::recti CDebugConsole::computeCreationRectangle(const core::dimension2du& windowSize)
{
	const s32 w = s32(windowSize.Width);
	const s32 h = s32(windowSize.Height);
	// A 1280 × 720 window gives x 880 to 1280 and y 0 to 150; a window narrower than 400 gets its
	// whole width.
	return core::recti(w - core::min_(w, 400), 0, w, core::min_(h, 150));
}

core::recti CDebugConsole::computeLayoutRectangle(const core::dimension2du& screenSize)
{
	const s32 w = s32(screenSize.Width);
	const s32 h = s32(screenSize.Height);
	// It takes 65 % of the width, at most 800: a 1920-wide screen gives x 1120 to 1920, and a
	// 1000-wide screen gives x 350 to 1000.
	const s32 width = s32(0.65f * f32(w));
	return core::recti(w - core::min_(width, 800), 0, w, core::min_(h, 150));
}

void CDebugConsole::addLine(const wchar_t* text, bool allowRepeat)
{
	if (!text)
		return;
	const size_t length = wcslen(text);
	// A 2000-character text keeps its first 1021 characters and then "...", 1024 characters in
	// all.
	const core::stringw line = length > MAX_LINE_LENGTH
		? core::stringw(text, MAX_LINE_LENGTH - 3) + L"..."
		: core::stringw(text);
	const u32 count = ListBox->getItemCount();
	if (!allowRepeat)
	{
		// With 31 items this compares items 21 to 30; with fewer than ten it compares every item.
		for (u32 i = count > REPEAT_WINDOW ? count - REPEAT_WINDOW : 0; i < count; ++i)
			if (line == ListBox->getListItem(i))
				return;
	}
	// At 31 items the oldest item, the title line first, is removed before the new one is added.
	if (count >= MAX_LINES)
		ListBox->removeItem(0);
	ListBox->addItem(line.c_str());
	ListBox->setSelected(s32(ListBox->getItemCount()) - 1);
	ListBox->setVisible(true);
}

void CDebugConsole::layout(const core::dimension2du& screenSize)
{
	ListBox->setRelativePosition(computeLayoutRectangle(screenSize));
}
