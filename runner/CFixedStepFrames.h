#ifndef HX_C_FIXED_STEP_FRAMES_H
#define HX_C_FIXED_STEP_FRAMES_H

#include "runner/CFixedClock.h"
#include "runner/CInputReplay.h"
#include "runner/SInputStep.h"

#include <irrTypes.h>

#include <vector>

class CPlayer;

//! The frames of a run on a clock that moves a fixed step per frame. Before a frame the device
//! reads what its display reported, the frame's input steps are posted, the clock moves one
//! step and the engine's stopped timer is set to it; after the player drew the frame the sound
//! is written up to the frame's time. The same steps give the same frames.
class CFixedStepFrames
{
public:
	//! player and clock are not held: they outlive the frames.
	CFixedStepFrames(CPlayer& player, CFixedClock& clock, irr::u32 stepMs, const std::vector<SInputStep>& steps);

	//! Draws frame (the first one is 1); false, drawing nothing, once the device has ended.
	bool drawFrame(irr::u32 frame);

private:
	CPlayer& Player;
	CFixedClock& Clock;
	irr::u32 StepMs;
	CInputReplay Replay;
};

#endif
