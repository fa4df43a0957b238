#ifndef HX_VESK_RENDER_TARGET_H
#define HX_VESK_RENDER_TARGET_H

#include <IVideoDriver.h>
#include <rect.h>

//! Makes the driver draw into target (null: the screen) within view, a rectangle of the target.
//! The engine's switch of render targets draws into the whole new target yet keeps the viewport
//! it had, and it skips setting a viewport equal to the one it keeps: a view set right after a
//! switch back would be lost, and the scene drawn over the whole screen instead of its part.
//! False, with nothing changed, when the driver refuses the target.
bool setVeskRenderTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target, bool clearBackBuffer,
	bool clearZBuffer, irr::video::SColor color, const irr::core::recti& view);

#endif
