#ifndef HX_C_FIXED_CLOCK_H
#define HX_C_FIXED_CLOCK_H

#include <ITimer.h>

//! A clock that moves only when it is told to: what counts real time in a run (the trigger
//! behaviours) counts the run's steps instead, so a run repeated gives the same frames.
//! Real time starts at 0; virtual time follows it at the set speed while not stopped, by at
//! most MAX_STEP_MS per advance.
class CFixedClock : public irr::ITimer
{
public:
	void advance(irr::u32 milliseconds);

	//! Unsigned differences of times read a step up to half their range as forward: a speed
	//! that would move the time further (a script may ask for any) moves it this much.
	static constexpr irr::u32 MAX_STEP_MS = 0x7FFFFFFF;

	irr::u32 getRealTime() const override { return RealTime; }
	//! The date RealTime milliseconds after 1 January 1970, 00:00 UTC.
	RealTimeDate getRealTimeAndDate() const override;
	irr::u32 getTime() const override { return VirtualTime; }
	void setTime(irr::u32 time) override { VirtualTime = time; }
	void stop() override { Stopped = true; }
	void start() override { Stopped = false; }
	//! Below 0, or not a number: 0.
	void setSpeed(irr::f32 speed = 1.0f) override { Speed = speed > 0.f ? speed : 0.f; }
	irr::f32 getSpeed() const override { return Speed; }
	bool isStopped() const override { return Stopped; }
	//! Nothing: the clock moves by advance alone.
	void tick() override {}

private:
	irr::u32 RealTime = 0;
	irr::u32 VirtualTime = 0;
	irr::f32 Speed = 1.f;
	bool Stopped = false;
};

#endif
