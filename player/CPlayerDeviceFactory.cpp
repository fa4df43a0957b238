/*
 * Turns a published trailer's display settings into engine creation parameters, fits a window size
 * to the desktop, and creates the device with fall-backs. makeParameters chooses its driver
 * through mapDriverType. queryDesktopSize gives the desktop that fitWindowSize cuts a size to.
 * createDevice tries a series of weaker parameter sets through the maker it is given, so a caller
 * can pass the engine's own function or one that fails on purpose. All methods are static and
 * share no state.
 */
#include "player/CPlayerDeviceFactory.h"

#include "document/SPublishedTrailer.h"
#include "platform/screenSize.h"

#include <IVideoModeList.h>
#include <irrlicht.h>

using namespace irr;

video::E_DRIVER_TYPE CPlayerDeviceFactory::mapDriverType(s8 storedDriver)
{
	// Both byte 3 and the engine's own Direct3D 9 value give Direct3D 9; any other byte, such as 0
	// or 5, gives OpenGL.
	return storedDriver == 3 || storedDriver == video::EDT_DIRECT3D9 ? video::EDT_DIRECT3D9 : video::EDT_OPENGL;
}

SIrrlichtCreationParameters CPlayerDeviceFactory::makeParameters(const SPublishedTrailer& trailer, bool windowed,
	const core::dimension2di* windowSize, IEventReceiver* receiver)
{
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = mapDriverType(trailer.driverType);
	if (windowSize)
		parameters.WindowSize = core::dimension2du(u32(windowSize->Width), u32(windowSize->Height));
	else
		parameters.WindowSize = core::dimension2du(u32(trailer.windowWidth), u32(trailer.windowHeight));
	parameters.Bits = trailer.colorBits;
	parameters.ZBufferBits = trailer.zBufferBits;
	// Full screen needs three things: the trailer asks for it, the command line did not ask for a
	// window, and the trailer's force-window flag is clear.
	parameters.Fullscreen = trailer.fullscreen != 0 && !windowed && !(trailer.flags & SPublishedTrailer::ETF_FORCE_WINDOW);
	parameters.Stencilbuffer = trailer.stencilBuffer != 0;
	parameters.Vsync = trailer.vsync != 0;
	// Any nonzero anti-alias byte becomes exactly 1.
	parameters.AntiAlias = trailer.antiAlias != 0 ? 1 : 0;
	parameters.WithAlphaChannel = false;
	parameters.EventReceiver = receiver;
	return parameters;
}

core::dimension2du CPlayerDeviceFactory::fitWindowSize(s32 width, s32 height, const core::dimension2du& desktop)
{
	const SPublishedTrailer defaults;
	// For example, (-5, 2000) on a 1920 × 1080 desktop takes the default width and cuts the height
	// to 1080; the default width is cut too if it is wider than 1920.
	core::dimension2du size(u32(width > 0 ? width : defaults.windowWidth), u32(height > 0 ? height : defaults.windowHeight));
	// A 0 × 0 desktop means unknown, and the size is left uncut.
	if (desktop.Width > 0 && desktop.Height > 0)
	{
		size.Width = core::min_(size.Width, desktop.Width);
		size.Height = core::min_(size.Height, desktop.Height);
	}
	return size;
}

core::dimension2du CPlayerDeviceFactory::queryDesktopSize(IEventReceiver* receiver)
{
	// The null driver is only used to read the video mode list, so the 640 × 480 size and 16 bits
	// do not matter.
	IrrlichtDevice* probe = irr::createDevice(video::EDT_NULL, core::dimension2du(640, 480), 16, false, false, false, receiver);
	if (!probe)
		return core::dimension2du(0, 0);
	const core::dimension2du size = probe->getVideoModeList()->getDesktopResolution();
	// The size was copied out before the probe is dropped.
	probe->drop();
	// The engine reads the desktop's video mode through display extensions that not every
	// display has; the screen itself is known without them.
	return size.Width > 0 && size.Height > 0 ? size : hx::platform::getDefaultScreenSize();
}

IrrlichtDevice* CPlayerDeviceFactory::createDevice(SIrrlichtCreationParameters parameters, DeviceMaker makeDevice)
{
	const video::E_DRIVER_TYPE published = parameters.DriverType;
	// The changes build on each other: attempt 1 turns off full screen, and attempt 2 keeps that
	// and also turns off the stencil buffer. A Direct3D driver can mean up to six maker calls,
	// OpenGL at most three.
	for (int attempt = 0; attempt < 3; ++attempt)
	{
		if (attempt == 1)
			parameters.Fullscreen = false;
		if (attempt == 2)
			parameters.Stencilbuffer = false;
		// The previous attempt's fall-back left OpenGL here, so the published driver is set again.
		parameters.DriverType = published;
		IrrlichtDevice* device = makeDevice(parameters);
		if (device)
			return device;
		// When the published driver is already OpenGL, a fall-back would only repeat the same
		// call.
		if (published == video::EDT_OPENGL)
			continue;
		parameters.DriverType = video::EDT_OPENGL;
		device = makeDevice(parameters);
		if (device)
			return device;
	}
	return 0;
}
