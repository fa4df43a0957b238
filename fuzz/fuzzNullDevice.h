#ifndef HX_FUZZ_NULL_DEVICE_H
#define HX_FUZZ_NULL_DEVICE_H

#include <irrlicht.h>

//! One device with the null driver and no logging for the whole fuzzing run.
inline irr::IrrlichtDevice* fuzzNullDevice()
{
	static irr::IrrlichtDevice* device = 0;
	if (!device)
	{
		irr::SIrrlichtCreationParameters parameters;
		parameters.DriverType = irr::video::EDT_NULL;
		parameters.LoggingLevel = irr::ELL_NONE;
		device = irr::createDeviceEx(parameters);
	}
	return device;
}

#endif
