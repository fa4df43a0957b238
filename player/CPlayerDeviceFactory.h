#ifndef HX_C_PLAYER_DEVICE_FACTORY_H
#define HX_C_PLAYER_DEVICE_FACTORY_H

#include <IrrlichtDevice.h>
#include <SIrrCreationParameters.h>

#include <functional>

struct SPublishedTrailer;

//! Makes the player's device from the published settings, with the fall-backs of a machine
//! that cannot give everything asked for.
class CPlayerDeviceFactory
{
public:
	//! What makes one device from parameters: the engine's createDeviceEx, or a stand-in.
	typedef std::function<irr::IrrlichtDevice*(const irr::SIrrlichtCreationParameters& parameters)> DeviceMaker;

	//! The driver the published driver byte asks for: 3 and 4 are the Direct3D 9 value, every
	//! other byte OpenGL. A published application always opens a window, so the null driver
	//! (0) and numbers the engine does not know are taken as OpenGL too.
	static irr::video::E_DRIVER_TYPE mapDriverType(irr::s8 storedDriver);

	//! Device parameters from the trailer. windowSize (may be null) replaces the trailer's size.
	static irr::SIrrlichtCreationParameters makeParameters(const SPublishedTrailer& trailer, bool windowed,
		const irr::core::dimension2di* windowSize, irr::IEventReceiver* receiver);

	//! A window size the display can show: a width or height below 1 becomes the default one,
	//! and both are cut to the desktop's when it is known (not 0 × 0).
	static irr::core::dimension2du fitWindowSize(irr::s32 width, irr::s32 height, const irr::core::dimension2du& desktop);

	//! The desktop resolution, read through a throw-away null device whose log lines go to
	//! receiver (may be null), else the display's screen size; 0 × 0 when unknown.
	static irr::core::dimension2du queryDesktopSize(irr::IEventReceiver* receiver);

	//! Three tries: as asked, then without full screen, then also without stencil buffer.
	//! Each try asks for the published driver first and OpenGL after it. Null when all fail.
	static irr::IrrlichtDevice* createDevice(irr::SIrrlichtCreationParameters parameters, DeviceMaker makeDevice);
};

#endif
