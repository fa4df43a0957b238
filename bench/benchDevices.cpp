/*
 * Sets up devices for benchmarks that compare the program with the stock engine. createBenchDevice
 * makes a quiet small-window device with the program's material renderers. runOnNullAndOpenGL
 * always registers runs on the null driver, and on OpenGL only when a display exists. It then runs
 * them through CAlternatingRunsReporter, calls release, and drops the devices last.
 */
#include "benchDevices.h"

#include "CAlternatingRunsReporter.h"

#include "render/veskMaterialRenderers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace irr;

IrrlichtDevice* createBenchDevice(video::E_DRIVER_TYPE driverType, u32 width, u32 height)
{
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = driverType;
	parameters.WindowSize = core::dimension2du(width, height);
	parameters.LoggingLevel = ELL_NONE;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device)
		return 0;
	// The player's drawing goes through the program's material renderers; the stock nodes
	// keep the engine's types and are not touched by them.
	installVeskMaterialRenderers(device);
	return device;
}

int runOnNullAndOpenGL(u32 runs, u32 width, u32 height, const char* aim, const DriverRunsRegistration& registerFor,
	const std::function<void()>& release)
{
	IrrlichtDevice* nullDevice = createBenchDevice(video::EDT_NULL, width, height);
	// Without DISPLAY no OpenGL window is attempted.
	IrrlichtDevice* openGLDevice = std::getenv("DISPLAY") ? createBenchDevice(video::EDT_OPENGL, width, height) : 0;
	if (!nullDevice)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	// The driver name becomes part of the case names, so null and OpenGL cases stay separate.
	registerFor(nullDevice, "null", runs);
	if (openGLDevice)
		registerFor(openGLDevice, "opengl", runs);
	else
		std::fprintf(stderr, "no display: the OpenGL runs are left out\n");

	CAlternatingRunsReporter reporter(aim, true);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	// release comes before the drops, so it can still free what it holds on the devices.
	if (release)
		release();
	if (openGLDevice)
		openGLDevice->drop();
	nullDevice->drop();
	return reporter.hadFailures() ? 1 : 0;
}
