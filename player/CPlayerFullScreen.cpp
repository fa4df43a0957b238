#include "player/CPlayerFullScreen.h"

#include "platform/windowFullScreen.h"

#include <ILogger.h>
#include <IVideoDriver.h>

using namespace irr;

bool CPlayerFullScreen::request(bool fullScreen)
{
	if (!Device)
		return false;
	if (fullScreen == FullScreen)
		return true;
	ILogger* logger = Device->getLogger();
	// A window the engine made full screen itself bypasses the window manager, which could
	// then never give it a size again.
	if (Device->isFullscreen())
	{
		logger->log("Can not switch between window and full screen: the application started in full screen", ELL_WARNING);
		return false;
	}
	const video::SExposedVideoData data = Device->getVideoDriver()->getExposedVideoData();
	const bool x11Window = Device->getType() == EIDT_X11 && data.OpenGLLinux.X11Display && data.OpenGLLinux.X11Window;
	if (!x11Window || !hx::platform::requestWindowFullScreen(data.OpenGLLinux.X11Display, data.OpenGLLinux.X11Window,
		fullScreen))
	{
		logger->log("Can not switch between window and full screen: no window manager offers it for this window", ELL_WARNING);
		return false;
	}
	FullScreen = fullScreen;
	logger->log(fullScreen ? "The window covers the screen" : "The window has its own size again", ELL_INFORMATION);
	return true;
}

bool CPlayerFullScreen::takeKeyEvent(const SEvent::SKeyInput& key, bool applicationReadsKeys)
{
	if (key.Key == KEY_MENU || key.Key == KEY_LMENU || key.Key == KEY_RMENU)
	{
		AltHeld = key.PressedDown;
		return false;
	}
	if (key.Key != KEY_RETURN || !AltHeld || applicationReadsKeys)
		return false;
	// The key coming up belongs to the switch as well, or the application would see a lone release.
	if (key.PressedDown)
		request(!FullScreen);
	return true;
}
