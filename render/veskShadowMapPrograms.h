#ifndef HX_VESK_SHADOW_MAP_PROGRAMS_H
#define HX_VESK_SHADOW_MAP_PROGRAMS_H

//! Casters: what a shadow map stores per texel is the depth of the nearest caster as the light
//! sees it, dot(clip.zw, DepthScale): the clip z of an orthographic light, or the distance
//! along a perspective light's axis scaled by its reach.
extern const char* const VESK_SHADOW_CASTER_VERTEX_SHADER;
//! Moving grass casts where its blades sway to, bent as the grass material bends them.
extern const char* const VESK_SHADOW_GRASS_CASTER_VERTEX_SHADER;
extern const char* const VESK_SHADOW_CASTER_PIXEL_SHADER;
//! Casts only where the first texture is opaque enough to be drawn.
extern const char* const VESK_SHADOW_ALPHA_TESTED_CASTER_PIXEL_SHADER;

//! Receivers: pixel programs behind the fixed pipeline's vertices (lighting, texture matrices and
//! fog coordinate stay the engine's), which draw a material as its own renderer does and dim
//! what the light cannot reach by the shadow's opacity.
extern const char* const VESK_SHADOW_RECEIVING_SOLID_PIXEL_SHADER;
extern const char* const VESK_SHADOW_RECEIVING_ALPHA_TESTED_PIXEL_SHADER;
extern const char* const VESK_SHADOW_RECEIVING_TWO_TEXTURE_BLEND_PIXEL_SHADER;

#endif
