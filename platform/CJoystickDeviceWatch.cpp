/*
 * Watches a folder through a non-blocking inotify descriptor. It reports, as EChange bits, whether
 * entries whose names begin with "js" were created, had attributes changed, were moved in, were
 * deleted or were moved out.
 */
#include "platform/CJoystickDeviceWatch.h"

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace hx
{
namespace platform
{

CJoystickDeviceWatch::CJoystickDeviceWatch(const char* folder)
{
	Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	// A device node is made first and given its permissions a moment later.
	if (Watch >= 0 && inotify_add_watch(Watch, folder, IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0)
	{
		// Without a watch on the folder the descriptor could report nothing, so it is closed and
		// takeChanges returns 0.
		close(Watch);
		Watch = -1;
	}
}

CJoystickDeviceWatch::~CJoystickDeviceWatch()
{
	if (Watch >= 0)
		close(Watch);
}

int CJoystickDeviceWatch::takeChanges()
{
	if (Watch < 0)
		return 0;
	int changes = 0;
	alignas(inotify_event) char buffer[4096];
	for (;;)
	{
		// Reading repeats until the non-blocking descriptor is empty, so each call takes every
		// queued event.
		const ssize_t length = read(Watch, buffer, sizeof(buffer));
		if (length <= 0)
			break;
		for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;)
		{
			const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + offset);
			if (event->len && std::strncmp(event->name, "js", 2) == 0)
				changes |= (event->mask & (IN_DELETE | IN_MOVED_FROM)) ? EC_LEFT : EC_ARRIVED;
			// Each event record is followed by len bytes of padded name.
			offset += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
		}
	}
	return changes;
}

} // end namespace platform
} // end namespace hx
