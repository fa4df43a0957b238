/*
 * Holds GLSL fragment programs for the single-pass post effects and hands one out per effect. Each
 * program reads the image through the sampler tex0 at the first texture coordinate and writes one
 * colour per pixel. Parameters reach a program as uniforms named PARAM_<Effect>_<Name>, or
 * PARAM_SCREENX and PARAM_SCREENY for the blurs, and are set under those names by whoever runs the
 * program.
 */
#include "render/veskPostEffectPrograms.h"

namespace
{

// The weights add up to 1, so white (1, 1, 1) gives lum 1.0 and the grey keeps the pixel's
// brightness.
#define LUMINANCE "float lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;\n"

const char* const BLACK_AND_WHITE =
	"uniform sampler2D tex0;\n"
	"void main()\n"
	"{\n"
	"  vec4 c = texture2D(tex0, gl_TexCoord[0].xy);\n"
	"  " LUMINANCE
	"  gl_FragColor = vec4(lum, lum, lum, 1.0);\n"
	"}\n";

const char* const INVERT =
	"uniform sampler2D tex0;\n"
	"void main()\n"
	"{\n"
	"  vec4 c = texture2D(tex0, gl_TexCoord[0].xy);\n"
	"  gl_FragColor = vec4(1.0 - c.r, 1.0 - c.g, 1.0 - c.b, 1.0);\n"
	"}\n";

const char* const COLORIZE =
	"uniform sampler2D tex0;\n"
	"uniform vec4 PARAM_Colorize_Color;\n"
	"void main()\n"
	"{\n"
	"  gl_FragColor = texture2D(tex0, gl_TexCoord[0].xy) * PARAM_Colorize_Color;\n"
	"}\n";

// The factor is 1 at the centre and falls off along an ellipse with half-axes RadiusA and RadiusB.
// At the centre e1 = e2 = 0, so d = 1 and the pixel is unchanged. With both radii 0.5, a corner
// gives e1 = e2 = 1, so d = 0. With Intensity 0.4 that corner is scaled to 0.6.
const char* const VIGNETTE =
	"uniform sampler2D tex0;\n"
	"uniform float PARAM_Vignette_Intensity;\n"
	"uniform float PARAM_Vignette_RadiusA;\n"
	"uniform float PARAM_Vignette_RadiusB;\n"
	"void main()\n"
	"{\n"
	"  vec2 t = gl_TexCoord[0].xy;\n"
	"  float e1 = (t.x - 0.5) / PARAM_Vignette_RadiusA;\n"
	"  float e2 = (t.y - 0.5) / PARAM_Vignette_RadiusB;\n"
	"  float d = clamp(2.0 - (e1 * e1 + e2 * e2), 0.0, 1.0);\n"
	"  gl_FragColor = texture2D(tex0, t) * ((1.0 - PARAM_Vignette_Intensity) + PARAM_Vignette_Intensity * d);\n"
	"}\n";

// Only pixels strictly brighter than the threshold keep their colour; one exactly at it turns
// opaque black.
const char* const LIGHT_TRESHOLD =
	"uniform sampler2D tex0;\n"
	"uniform float PARAM_LightTreshold_Treshold;\n"
	"void main()\n"
	"{\n"
	"  vec4 c = texture2D(tex0, gl_TexCoord[0].xy);\n"
	"  " LUMINANCE
	"  gl_FragColor = lum > PARAM_LightTreshold_Treshold ? c : vec4(0.0, 0.0, 0.0, 1.0);\n"
	"}\n";

// Four samples two texels apart, each between two texels: a box over eight.
const char* const BLUR_HORIZONTAL =
	"uniform sampler2D tex0;\n"
	"uniform float PARAM_SCREENX;\n"
	"void main()\n"
	"{\n"
	"  vec2 t = gl_TexCoord[0].xy + vec2(0.5 / PARAM_SCREENX, 0.5 / PARAM_SCREENX);\n"
	"  vec4 sum = vec4(0.0);\n"
	"  for (int i = 0; i < 4; ++i)\n"
	"    sum += texture2D(tex0, clamp(t + vec2((-4.0 + 2.0 * float(i)) / PARAM_SCREENX, 0.0), 0.0, 1.0));\n"
	"  gl_FragColor = sum * 0.25;\n"
	"}\n";

// Works like the horizontal pass along y. The samples land at -4, -2, 0 and 2 texels from the
// half-texel-shifted coordinate, and are clamped to the texture's edge. With PARAM_SCREENY 600
// they are 2/600 apart.
const char* const BLUR_VERTICAL =
	"uniform sampler2D tex0;\n"
	"uniform float PARAM_SCREENY;\n"
	"void main()\n"
	"{\n"
	"  vec2 t = gl_TexCoord[0].xy + vec2(0.5 / PARAM_SCREENY, 0.5 / PARAM_SCREENY);\n"
	"  vec4 sum = vec4(0.0);\n"
	"  for (int i = 0; i < 4; ++i)\n"
	"    sum += texture2D(tex0, clamp(t + vec2(0.0, (-4.0 + 2.0 * float(i)) / PARAM_SCREENY), 0.0, 1.0));\n"
	"  gl_FragColor = sum * 0.25;\n"
	"}\n";

} // end anonymous namespace

const char* getPostEffectPixelProgram(E_VESK_POST_EFFECT effect)
{
	// Any effect without a case here, such as those composed of other passes, gets null, so
	// callers must check before compiling.
	switch (effect)
	{
	case EVPE_BLACK_AND_WHITE:
		return BLACK_AND_WHITE;
	case EVPE_INVERT:
		return INVERT;
	case EVPE_COLORIZE:
		return COLORIZE;
	case EVPE_VIGNETTE:
		return VIGNETTE;
	case EVPE_LIGHT_TRESHOLD:
		return LIGHT_TRESHOLD;
	case EVPE_BLUR_HORIZONTAL:
		return BLUR_HORIZONTAL;
	case EVPE_BLUR_VERTICAL:
		return BLUR_VERTICAL;
	default:
		return 0;
	}
}
