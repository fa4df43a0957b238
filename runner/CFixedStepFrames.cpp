#include "runner/CFixedStepFrames.h"

#include "player/CPlayer.h"
#include "sound/ISoundEngine.h"

#include <ITimer.h>

using namespace irr;

CFixedStepFrames::CFixedStepFrames(CPlayer& player, CFixedClock& clock, u32 stepMs, const std::vector<SInputStep>& steps)
	: Player(player), Clock(clock), StepMs(stepMs), Replay(player.getDevice(), steps)
{
}

bool CFixedStepFrames::drawFrame(u32 frame)
{
	IrrlichtDevice* device = Player.getDevice();
	// Reads what the display reports (the pointer moved by the last frame's input among it).
	if (!device->run())
		return false;
	Replay.replayBefore(frame);
	ITimer* timer = device->getTimer();
	Clock.setSpeed(timer->getSpeed());
	Clock.advance(StepMs);
	if (!timer->isStopped())
		timer->stop();
	timer->setTime(Clock.getTime());
	Player.drawFrame();
	// The sound file is written up to the frame's time, after the frame started its sounds.
	if (ondix::ISoundEngine* sound = Player.getSoundEngine())
		sound->pump();
	return true;
}
