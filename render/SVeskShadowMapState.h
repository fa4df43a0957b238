#ifndef HX_S_VESK_SHADOW_MAP_STATE_H
#define HX_S_VESK_SHADOW_MAP_STATE_H

#include <matrix4.h>
#include <vector2d.h>

namespace irr
{
namespace video
{
class ITexture;
}
}

//! What a shadow-map renderer hands the driver for the receivers of one frame: the two maps
//! with the view-projection matrices of the light they were drawn from, how their texels hold
//! depth, where the view is split between them, and the scene's shadow parameters. Inactive,
//! nothing receives shadows.
struct SVeskShadowMapState
{
	bool Active = false;
	irr::video::ITexture* ShadowMaps[2] = { 0, 0 };
	irr::core::matrix4 LightViewProjection[2];
	//! A texel's depth is dot(clip.zw, DepthScale) of the caster's clip position in the map.
	irr::core::vector2df DepthScale[2];
	//! Towards the light for a directional light, else the light's position.
	irr::core::vector3df Light;
	bool DirectionalLight = true;
	irr::core::vector3df CameraPosition;
	irr::core::vector3df CameraForward = irr::core::vector3df(0, 0, 1);
	//! Pixels nearer to the camera than this, along its view, take the first map.
	irr::f32 SplitDepth = 0.f;
	irr::f32 Bias1 = 0.001f;
	irr::f32 Bias2 = 0.005f;
	irr::f32 BackfaceBias = 0.5f;
	irr::f32 Opacity = 0.5f;
};

#endif
