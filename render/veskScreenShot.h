#ifndef HX_VESK_SCREEN_SHOT_H
#define HX_VESK_SCREEN_SHOT_H

#include <IImage.h>
#include <IVideoDriver.h>

//! The picture drawn so far in this frame, read from the back buffer: the engine's own
//! screenshot reads the front buffer, which holds the last presented frame or, on some
//! displays, nothing. Other drivers than OpenGL take the engine's screenshot. One reference
//! for the caller, or null.
irr::video::IImage* createVeskScreenShot(irr::video::IVideoDriver* driver);

#endif
