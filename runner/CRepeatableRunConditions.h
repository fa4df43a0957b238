#ifndef HX_C_REPEATABLE_RUN_CONDITIONS_H
#define HX_C_REPEATABLE_RUN_CONDITIONS_H

#include <ITimer.h>
#include <IrrlichtDevice.h>

//! What makes a run repeat itself, set process-wide while the object lives: the trigger
//! behaviours' real time, script dates and the WAV output follow a clock the run moves instead
//! of the wall clock, Math.random and std::rand start from a seed, and the mix is written to a
//! file instead of the sound device.
class CRepeatableRunConditions
{
public:
	//! clock is not held: it outlives the conditions.
	CRepeatableRunConditions(irr::ITimer* clock, irr::u32 seed, const char* soundPath);
	~CRepeatableRunConditions();
	CRepeatableRunConditions(const CRepeatableRunConditions&) = delete;
	CRepeatableRunConditions& operator=(const CRepeatableRunConditions&) = delete;

	//! Fits a device made for a run: its engine timer stands still at 0 until the frames move
	//! it, and its randomizer starts from seed.
	static void prepareDevice(irr::IrrlichtDevice* device, irr::u32 seed);
};

#endif
