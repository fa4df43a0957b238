#ifndef HX_VESK_POST_EFFECT_PROGRAMS_H
#define HX_VESK_POST_EFFECT_PROGRAMS_H

#include "render/EVeskPostEffect.h"

//! The pixel program of an effect (GLSL, reading the image as "tex0" at the first texture
//! coordinate), or null for the effects made of other passes (Bloom, Blur).
const char* getPostEffectPixelProgram(E_VESK_POST_EFFECT effect);

#endif
