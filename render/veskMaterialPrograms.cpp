/*
 * Holds the source texts of the program's own shaders. There is an ARB fragment program for the
 * two-texture blend, in a fogged and an unfogged form built from one shared instruction block.
 * There are also GLSL vertex and pixel shaders for moving grass and for water.
 * veskMaterialRenderers.cpp hands the blend and grass texts to the driver.
 */
#include "render/veskMaterialPrograms.h"

// The fog option applies GL fog whatever GL_FOG says, so an unfogged material needs the
// program without it.
#define TWO_TEXTURE_BLEND_INSTRUCTIONS \
	"TEMP first, second, mixed;\n" \
	"TEX first, fragment.texcoord[0], texture[0], 2D;\n" \
	"TEX second, fragment.texcoord[0], texture[1], 2D;\n" \
	"LRP mixed, fragment.color.a, second, first;\n" \
	"MUL mixed, mixed, {4.0, 4.0, 4.0, 1.0};\n" \
	"MUL result.color.rgb, mixed, fragment.color;\n" \
	"MOV result.color.a, 1.0;\n" \
	"END\n"

// OPTION ARB_fog_exp makes the program blend in exponential fog from the fixed pipeline's fog
// coordinate.
const char* const VESK_TWO_TEXTURE_BLEND_FRAGMENT_PROGRAM =
	"!!ARBfp1.0\n"
	"OPTION ARB_fog_exp;\n"
	TWO_TEXTURE_BLEND_INSTRUCTIONS;

const char* const VESK_UNFOGGED_TWO_TEXTURE_BLEND_FRAGMENT_PROGRAM =
	"!!ARBfp1.0\n"
	TWO_TEXTURE_BLEND_INSTRUCTIONS;

// A vertex moves along x by sin(grassMovement + world x / 10), scaled by (1 − v) and windStrength.
// With v = 1 the vertex stays put; with v = 0.25 and windStrength 2 it swings by up to ±1.5. The
// lighting uses the unmoved vertex. It adds four point lights, each falling off as 1 / (w × d) and
// weighted by 0.25. It also adds the squared directional term, then arrLightColors[4].
const char* const VESK_MOVING_GRASS_VERTEX_SHADER =
	"uniform mat4 mWorldViewProj;\n"
	"uniform mat4 mWorld;\n"
	"uniform vec3 mDirLightDirection;\n"
	"uniform vec4 mDirLightColor;\n"
	"uniform vec4 arrLightPositions[4];\n"
	"uniform vec4 arrLightColors[5];\n"
	"uniform float grassMovement;\n"
	"uniform float windStrength;\n"
	"void main()\n"
	"{\n"
	"  vec4 v = gl_Vertex;\n"
	"  vec2 t = gl_MultiTexCoord0.xy;\n"
	"  vec3 n = gl_Normal;\n"
	"  vec4 grass = v;\n"
	"  grass.x = v.x + sin(grassMovement + (mWorld[3].x + v.x) / 10.0) * (1.0 - t.y) * windStrength;\n"
	"  gl_Position = mWorldViewProj * grass;\n"
	"  vec4 light = vec4(0.0, 0.0, 0.0, 1.0);\n"
	// The lights arrive in object space, so the vertex is used as it is.
	"  vec3 p = v.xyz;\n"
	"  for (int i = 0; i < 4; ++i)\n"
	"  {\n"
	"    vec3 toLight = arrLightPositions[i].xyz - p;\n"
	"    float d = length(toLight);\n"
	"    float f = 1.0 / max(arrLightPositions[i].w * d, 0.0001);\n"
	"    float intensity = max(0.0, dot(n, normalize(toLight))) * f * 0.25;\n"
	"    light += vec4((arrLightColors[i] * intensity).rgb, 1.0);\n"
	"  }\n"
	"  float dir = max(0.0, -dot(n, mDirLightDirection));\n"
	"  light += vec4(mDirLightColor.rgb * dir * dir, 1.0) * vec4(0.25, 0.25, 0.25, 1.0);\n"
	"  light += arrLightColors[4];\n"
	"  gl_FrontColor = light;\n"
	"  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
	"}\n";

// Texels below alpha 0.5 are cut out. Multiplying by 1.442695 makes exp2 give exp(−density × z).
// For example, density 0.007 and z 100 give a fog factor of about 0.50, an even mix of the fog
// colour and the 4× brightened colour.
const char* const VESK_MOVING_GRASS_PIXEL_SHADER =
	"uniform sampler2D texture0;\n"
	"uniform float mFogDensity;\n"
	"uniform vec4 mFogColor;\n"
	"void main()\n"
	"{\n"
	"  vec4 col = texture2D(texture0, gl_TexCoord[0].xy);\n"
	"  if (col.a < 0.5)\n"
	"    discard;\n"
	"  col *= gl_Color;\n"
	"  float z = gl_FragCoord.z / gl_FragCoord.w;\n"
	"  float fogFactor = clamp(exp2(-mFogDensity * z * 1.442695), 0.0, 1.0);\n"
	"  gl_FragColor = vec4(mix(mFogColor, col * 4.0, fogFactor).rgb, col.a);\n"
	"}\n";

// TexCoord holds ((w + x) / 2, (w + y) / 2, w). The pixel shader divides its first two by w, which
// maps clip x and y from −1..1 to 0..1 on the screen.
const char* const VESK_WATER_VERTEX_SHADER =
	"uniform mat4 mWorldViewProj;\n"
	"uniform float mWaveLength;\n"
	"uniform vec2 mWaveMovement;\n"
	"varying vec2 WavesTexCoord;\n"
	"varying vec3 TexCoord;\n"
	"void main()\n"
	"{\n"
	"  vec4 pos = mWorldViewProj * gl_Vertex;\n"
	"  gl_Position = pos;\n"
	"  WavesTexCoord = gl_Vertex.xz / mWaveLength + mWaveMovement;\n"
	"  TexCoord = vec3(0.5 * (pos.w + pos.x), 0.5 * (pos.w + pos.y), pos.w);\n"
	"}\n";

// The normal map's xy, centred on 0.5, shifts the projected coordinate by at most ±mWaveHeight /
// 2. The clamp keeps the result inside the reflection texture, and the output's alpha comes from
// mWaterColor alone.
const char* const VESK_WATER_PIXEL_SHADER =
	"uniform float mWaveHeight;\n"
	"uniform vec4 mWaterColor;\n"
	"uniform sampler2D WaterNormalMap;\n"
	"uniform sampler2D ReflectionTex;\n"
	"varying vec2 WavesTexCoord;\n"
	"varying vec3 TexCoord;\n"
	"void main()\n"
	"{\n"
	"  vec4 normalClr = texture2D(WaterNormalMap, WavesTexCoord);\n"
	"  vec2 waveMovement = mWaveHeight * (normalClr.xy - 0.5);\n"
	"  vec2 projTexCoord = clamp(TexCoord.xy / TexCoord.z + waveMovement, 0.0, 1.0);\n"
	"  vec4 reflective = texture2D(ReflectionTex, vec2(projTexCoord.x, -projTexCoord.y));\n"
	"  gl_FragColor = vec4((mWaterColor * reflective).rgb, mWaterColor.a);\n"
	"}\n";
