/*
 * Thin helpers through which actions reach the registered services: the control interface, the
 * timer, the random generator and the log. Each one falls back quietly when there is no services
 * object or no device.
 */
#include "actions/veskActionServices.h"

#include "services/EdrixServices.h"

#include <ILogger.h>
#include <IRandomizer.h>
#include <ITimer.h>

#include <cstdlib>

using namespace irr;

IHXControlInterface* getActionControlInterface()
{
	edrix::EdrixServices* services = getEdrixServices();
	return services ? services->getControlInterface() : 0;
}

bool getActionTime(u32& timeMs)
{
	edrix::EdrixServices* services = getEdrixServices();
	if (!services || !services->getDevice())
		return false;
	timeMs = services->getDevice()->getTimer()->getTime();
	return true;
}

s32 drawActionRandom()
{
	edrix::EdrixServices* services = getEdrixServices();
	// Without a device this draws from the C library's generator instead.
	const s32 r = services && services->getDevice() ? services->getDevice()->getRandomizer()->rand() : std::rand();
	// Folds negatives into the non-negative range: -1 becomes 0 and -5 becomes 4. Writing -(r + 1)
	// rather than -r cannot overflow, because the lowest s32 maps to the highest.
	return r < 0 ? -(r + 1) : r;
}

void logActionWarning(const c8* text, const c8* hint)
{
	edrix::EdrixServices* services = getEdrixServices();
	if (services && services->getDevice())
		services->getDevice()->getLogger()->log(text, hint, ELL_WARNING);
}
