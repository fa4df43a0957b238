/*
 * Draws up to 24 input steps, each taking every field from the bytes whether its kind uses it or
 * not, with frames from 1 to frames; stable_sort then orders them by frame and keeps steps of one
 * frame in drawn order.
 */
#include "fuzz/documentRun/fuzzInputSteps.h"

#include <algorithm>

using namespace irr;

namespace
{

const u32 MAX_STEPS = 24;

} // end anonymous namespace

std::vector<SInputStep> generateInputSteps(CFuzzBytes& bytes, u32 frames)
{
	std::vector<SInputStep> steps(bytes.below(MAX_STEPS + 1));
	for (SInputStep& step : steps)
	{
		step.Frame = 1 + bytes.below(frames);
		step.Kind = SInputStep::E_KIND(bytes.below(SInputStep::EIK_TEXT + 1));
		step.Key = EKEY_CODE(1 + bytes.below(KEY_KEY_CODES_COUNT - 1));
		step.Button = SInputStep::E_BUTTON(bytes.below(SInputStep::EB_MIDDLE + 1));
		step.HasPosition = step.Kind == SInputStep::EIK_MOVE || bytes.below(2);
		// A little beyond the window on every side.
		step.X = s32(bytes.below(1000)) - 100;
		step.Y = s32(bytes.below(800)) - 100;
		for (u32 length = bytes.below(8); length > 0; --length)
			step.Text += wchar_t(' ' + bytes.below(95));
	}
	std::stable_sort(steps.begin(), steps.end(),
		[](const SInputStep& a, const SInputStep& b) { return a.Frame < b.Frame; });
	return steps;
}
