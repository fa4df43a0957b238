#ifndef HX_C_VIRTUAL_DISPLAY_H
#define HX_C_VIRTUAL_DISPLAY_H

#include <irrString.h>

#include <sys/types.h>

//! A private X server (Xvfb) for the life of this object, on a display number the server
//! picks itself, so that runs in parallel never race for one. Mesa's software OpenGL draws
//! there. DISPLAY is pointed at it while it runs and restored when it ends.
class CVirtualDisplay
{
public:
	CVirtualDisplay(irr::u32 width, irr::u32 height);
	~CVirtualDisplay();
	CVirtualDisplay(const CVirtualDisplay&) = delete;
	CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

	bool isRunning() const { return Server > 0; }
	//! Why the server did not start, when it did not.
	const irr::core::stringc& getFailure() const { return Failure; }

private:
	void start(irr::u32 width, irr::u32 height);

	pid_t Server;
	irr::core::stringc Failure;
	irr::core::stringc PreviousDisplay;
	bool HadDisplay;
};

#endif
