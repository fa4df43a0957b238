#ifndef HX_FUZZ_INPUT_STEPS_H
#define HX_FUZZ_INPUT_STEPS_H

#include "fuzz/documentRun/CFuzzBytes.h"
#include "runner/SInputStep.h"

#include <vector>

//! A user's input over frames 1 to frames, drawn from a fuzzer's bytes: keys pressed, held and
//! let go, the pointer moved (also off the window), buttons and typed text; in order of frames.
std::vector<SInputStep> generateInputSteps(CFuzzBytes& bytes, irr::u32 frames);

#endif
