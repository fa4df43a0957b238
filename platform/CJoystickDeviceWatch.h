#ifndef HX_C_JOYSTICK_DEVICE_WATCH_H
#define HX_C_JOYSTICK_DEVICE_WATCH_H

namespace hx
{
namespace platform
{

//! Notices joystick devices that appear in or leave a folder (/dev/input) while the program runs, without
//! waiting and without looking at the folder itself: the kernel queues the changes.
class CJoystickDeviceWatch
{
public:
	explicit CJoystickDeviceWatch(const char* folder = "/dev/input");
	~CJoystickDeviceWatch();
	CJoystickDeviceWatch(const CJoystickDeviceWatch&) = delete;
	CJoystickDeviceWatch& operator=(const CJoystickDeviceWatch&) = delete;

	//! Whether the folder can be watched at all.
	bool isWatching() const { return Watch >= 0; }
	enum EChange
	{
		EC_ARRIVED = 1,
		EC_LEFT = 2
	};
	//! Which of the EChange bits happened to joystick devices ("js" and a number) since the last
	//! call: one appeared or became readable, one went away. Never blocks.
	int takeChanges();

private:
	int Watch = -1;
};

} // end namespace platform
} // end namespace hx

#endif
