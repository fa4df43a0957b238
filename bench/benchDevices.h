#ifndef HX_BENCH_DEVICES_H
#define HX_BENCH_DEVICES_H

#include <irrlicht.h>

#include <functional>

//! A device of the driver type with a small window (width × height) and the program's material
//! renderers, logging nothing; null when the driver cannot be made.
irr::IrrlichtDevice* createBenchDevice(irr::video::E_DRIVER_TYPE driverType, irr::u32 width, irr::u32 height);

//! Registers a driver's runs: the device, the driver's name for the case names, runs per side.
typedef std::function<void(irr::IrrlichtDevice*, const char*, irr::u32)> DriverRunsRegistration;

//! Registers runs on the null driver and, when a display is there, on the OpenGL driver, runs
//! them and prints program / stock against aim. release (may be empty) is called after the
//! runs, while the devices still live. Answers the program's exit status.
int runOnNullAndOpenGL(irr::u32 runs, irr::u32 width, irr::u32 height, const char* aim, const DriverRunsRegistration& registerFor,
	const std::function<void()>& release = std::function<void()>());

#endif
