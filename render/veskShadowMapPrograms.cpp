#include "render/veskShadowMapPrograms.h"

#define CASTER_DEPTH \
	"uniform mat4 LightViewProjection;\n" \
	"uniform mat4 World;\n" \
	"uniform vec2 DepthScale;\n" \
	"varying float Depth;\n" \
	"void castFrom(vec4 vertex)\n" \
	"{\n" \
	"  vec4 clip = LightViewProjection * (World * vertex);\n" \
	"  gl_Position = clip;\n" \
	"  Depth = dot(clip.zw, DepthScale);\n" \
	"  gl_TexCoord[0] = gl_MultiTexCoord0;\n" \
	"}\n"

const char* const VESK_SHADOW_CASTER_VERTEX_SHADER =
	CASTER_DEPTH
	"void main()\n"
	"{\n"
	"  castFrom(gl_Vertex);\n"
	"}\n";

const char* const VESK_SHADOW_GRASS_CASTER_VERTEX_SHADER =
	CASTER_DEPTH
	"uniform float grassMovement;\n"
	"uniform float windStrength;\n"
	"void main()\n"
	"{\n"
	"  vec4 v = gl_Vertex;\n"
	"  v.x += sin(grassMovement + (World[3].x + v.x) / 10.0) * (1.0 - gl_MultiTexCoord0.y) * windStrength;\n"
	"  castFrom(v);\n"
	"}\n";

const char* const VESK_SHADOW_CASTER_PIXEL_SHADER =
	"varying float Depth;\n"
	"void main()\n"
	"{\n"
	"  gl_FragColor = vec4(Depth, Depth, Depth, 1.0);\n"
	"}\n";

const char* const VESK_SHADOW_ALPHA_TESTED_CASTER_PIXEL_SHADER =
	"uniform sampler2D Texture0;\n"
	"varying float Depth;\n"
	"void main()\n"
	"{\n"
	"  if (texture2D(Texture0, gl_TexCoord[0].xy).a < 0.5)\n"
	"    discard;\n"
	"  gl_FragColor = vec4(Depth, Depth, Depth, 1.0);\n"
	"}\n";

// The pixel's place in the world comes back from its window position and depth, so the vertices
// can stay with the fixed pipeline that lights them. The near map serves what lies closer to the
// camera than the split, the far map the rest; a pixel outside a map's square is lit. Surfaces
// turned away from the light take the back-face bias, since the light reaches them from behind
// the caster they belong to. Both maps are sampled before choosing, as sampling inside a branch
// would leave the texture lookups' derivatives undefined.
#define RECEIVING_COMMON \
	"uniform sampler2D ShadowMap1;\n" \
	"uniform sampler2D ShadowMap2;\n" \
	"uniform mat4 InverseViewProjection;\n" \
	"uniform vec4 WindowToNdc;\n" \
	"uniform mat4 LightViewProjection1;\n" \
	"uniform mat4 LightViewProjection2;\n" \
	"uniform vec4 DepthScales;\n" \
	"uniform vec4 Light;\n" \
	"uniform vec3 CameraPosition;\n" \
	"uniform vec4 CameraForwardAndSplit;\n" \
	"uniform vec4 BiasesAndOpacity;\n" \
	"uniform float Fogged;\n" \
	"float lightReaching()\n" \
	"{\n" \
	"  vec4 ndc = vec4(gl_FragCoord.xy * WindowToNdc.xy + WindowToNdc.zw, gl_FragCoord.z * 2.0 - 1.0, 1.0);\n" \
	"  vec4 world = InverseViewProjection * ndc;\n" \
	"  vec3 p = world.xyz / world.w;\n" \
	"  vec3 normal = cross(dFdx(p), dFdy(p));\n" \
	"  if (dot(normal, CameraPosition - p) < 0.0)\n" \
	"    normal = -normal;\n" \
	"  vec3 toLight = Light.w == 0.0 ? Light.xyz : Light.xyz - p;\n" \
	"  bool backFacing = dot(normal, toLight) <= 0.0;\n" \
	"  bool near = dot(p - CameraPosition, CameraForwardAndSplit.xyz) < CameraForwardAndSplit.w;\n" \
	"  vec4 clip1 = LightViewProjection1 * vec4(p, 1.0);\n" \
	"  vec4 clip2 = LightViewProjection2 * vec4(p, 1.0);\n" \
	"  vec2 uv1 = clip1.xy / clip1.w * 0.5 + 0.5;\n" \
	"  vec2 uv2 = clip2.xy / clip2.w * 0.5 + 0.5;\n" \
	"  float stored1 = texture2D(ShadowMap1, uv1).r;\n" \
	"  float stored2 = texture2D(ShadowMap2, uv2).r;\n" \
	"  vec4 clip = near ? clip1 : clip2;\n" \
	"  vec2 uv = near ? uv1 : uv2;\n" \
	"  if (clip.w <= 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))\n" \
	"    return 1.0;\n" \
	"  float depth = dot(clip.zw, near ? DepthScales.xy : DepthScales.zw);\n" \
	"  float bias = backFacing ? BiasesAndOpacity.z : (near ? BiasesAndOpacity.x : BiasesAndOpacity.y);\n" \
	"  return depth > (near ? stored1 : stored2) + bias ? 1.0 - BiasesAndOpacity.w : 1.0;\n" \
	"}\n" \
	"vec4 shadowedAndFogged(vec4 lit)\n" \
	"{\n" \
	"  vec3 col = clamp(lit.rgb + gl_SecondaryColor.rgb, 0.0, 1.0) * lightReaching();\n" \
	"  if (Fogged > 0.5)\n" \
	"    col = mix(gl_Fog.color.rgb, col, clamp(exp(-gl_Fog.density * gl_FogFragCoord), 0.0, 1.0));\n" \
	"  return vec4(col, lit.a);\n" \
	"}\n"

// Drawn as the brightening renderers draw: four times texture by colour, clamped; a material
// without texture shows its colour as it is, since the texture stage is then skipped.
#define RECEIVING_BRIGHTENED \
	RECEIVING_COMMON \
	"uniform sampler2D Texture0;\n" \
	"uniform float Textured;\n" \
	"vec4 brightened()\n" \
	"{\n" \
	"  if (Textured < 0.5)\n" \
	"    return gl_Color;\n" \
	"  vec4 texel = texture2D(Texture0, gl_TexCoord[0].xy);\n" \
	"  return vec4(clamp(texel.rgb * gl_Color.rgb * 4.0, 0.0, 1.0), texel.a * gl_Color.a);\n" \
	"}\n"

const char* const VESK_SHADOW_RECEIVING_SOLID_PIXEL_SHADER =
	RECEIVING_BRIGHTENED
	"void main()\n"
	"{\n"
	"  gl_FragColor = shadowedAndFogged(brightened());\n"
	"}\n";

const char* const VESK_SHADOW_RECEIVING_ALPHA_TESTED_PIXEL_SHADER =
	RECEIVING_BRIGHTENED
	"void main()\n"
	"{\n"
	"  vec4 lit = brightened();\n"
	"  if (lit.a <= 0.5)\n"
	"    discard;\n"
	"  gl_FragColor = shadowedAndFogged(lit);\n"
	"}\n";

const char* const VESK_SHADOW_RECEIVING_TWO_TEXTURE_BLEND_PIXEL_SHADER =
	RECEIVING_COMMON
	"uniform sampler2D Texture0;\n"
	"uniform sampler2D Texture1;\n"
	"void main()\n"
	"{\n"
	"  vec4 first = texture2D(Texture0, gl_TexCoord[0].xy);\n"
	"  vec4 second = texture2D(Texture1, gl_TexCoord[0].xy);\n"
	"  vec3 mixed = mix(first.rgb, second.rgb, gl_Color.a) * 4.0 * gl_Color.rgb;\n"
	"  gl_FragColor = shadowedAndFogged(vec4(mixed, 1.0));\n"
	"}\n";
