#ifndef HX_C_JOYSTICK_ARRIVALS_H
#define HX_C_JOYSTICK_ARRIVALS_H

namespace hx
{
namespace platform
{

//! Notices joystick devices that appear in a folder (/dev/input) while the program runs, without
//! waiting and without looking at the folder itself: the kernel queues the changes.
class CJoystickArrivals
{
public:
	explicit CJoystickArrivals(const char* folder = "/dev/input");
	~CJoystickArrivals();
	CJoystickArrivals(const CJoystickArrivals&) = delete;
	CJoystickArrivals& operator=(const CJoystickArrivals&) = delete;

	//! Whether the folder can be watched at all.
	bool isWatching() const { return Watch >= 0; }
	//! Whether a joystick device ("js" and a number) appeared or became readable since the last
	//! call. Never blocks.
	bool takeArrivals();

private:
	int Watch = -1;
};

} // end namespace platform
} // end namespace hx

#endif
