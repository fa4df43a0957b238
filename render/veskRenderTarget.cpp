#include "render/veskRenderTarget.h"

using namespace irr;

bool setVeskRenderTarget(video::IVideoDriver* driver, video::ITexture* target, bool clearBackBuffer, bool clearZBuffer,
	video::SColor color, const core::recti& view)
{
	if (!driver->setRenderTarget(target, clearBackBuffer, clearZBuffer, color))
		return false;
	// The whole target is what the driver draws into now; once it knows that too, any other view
	// differs from what it keeps and is set.
	driver->setViewPort(core::recti(core::position2di(0, 0), driver->getCurrentRenderTargetSize()));
	driver->setViewPort(view);
	return true;
}
