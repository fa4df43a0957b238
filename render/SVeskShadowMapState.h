#ifndef HX_S_VESK_SHADOW_MAP_STATE_H
#define HX_S_VESK_SHADOW_MAP_STATE_H

#include <matrix4.h>

namespace irr
{
namespace video
{
class ITexture;
}
}

//! What a shadow-map renderer hands the driver for the receivers of one frame: the two maps
//! with the view-projection matrices of the light they were drawn from, and the scene's
//! shadow parameters. Inactive, nothing receives shadows.
struct SVeskShadowMapState
{
	bool Active = false;
	irr::video::ITexture* ShadowMaps[2] = { 0, 0 };
	irr::core::matrix4 LightViewProjection[2];
	irr::f32 Bias1 = 0.001f;
	irr::f32 Bias2 = 0.005f;
	irr::f32 BackfaceBias = 0.5f;
	irr::f32 Opacity = 0.5f;
};

#endif
