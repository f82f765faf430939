/*
 * Holds the GLSL for surfaces, shadow maps, sky, particles, the 2D layer, ambient occlusion and
 * full-screen copies. The stage strings carry no #version line, so the text from prelude() has to
 * come first, then any feature defines, then shared declarations such as kSurfaceCommon, then the
 * stage itself. Stages join by matching in and out names: kFullscreenVertex supplies the vUv that
 * the copy, occlusion and composite fragments read. Attribute locations are fixed across the
 * programs (position 0, normal 1, uv 2, colour 3, model matrix columns 4 to 7) and must agree with
 * the vertex arrays set up in GLResources.
 */
#include "engine/render/gl/Shaders.h"

namespace dd::shaders {

// The result must open the source text, and both stages of a program need the same one because
// their language versions have to match. Feature defines go after it, never before.
std::string prelude(bool es) {
  // GLSL ES gives fragment shaders no default precision for floats and none for sampler2DShadow,
  // so without these lines the fragment stages would not compile there. Its default for sampler2D
  // is low precision, too coarse for reading depth.
  if (es)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
  // Desktop GLSL accepts precision qualifiers and gives them no effect, so stages that write
  // "uniform highp sampler2D" compile unchanged under this version.
  return "#version 330 core\n";
}

// ------------------------------------------------------------------ lit and unlit surfaces

// Shared by both stages of the surface program: a surface lit per vertex works its light
// out in the vertex stage, one lit per pixel in the fragment stage, with the same sums.
const char* const kSurfaceCommon = R"(
uniform vec3 uCameraPos;
uniform vec3 uSunDir;        // the way the light travels
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFog;           // start, 1 / (end - start), on
uniform vec2 uSpecular;      // highlight power, strength

vec3 ambientLight(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }

// What a polished surface mirrors toward direction r: the bright sky above, the ground below.
vec3 environment(vec3 r) {
  return mix(uAmbientGround * 1.6, uAmbientSky * 2.0, smoothstep(-0.15, 0.35, r.y));
}

// Blinn-Phong with Schlick's cheap power x^p ~ x / (p - p x + x), for the unshadowed sun.
float sunHighlight(vec3 n, vec3 l, vec3 v, float ndl) {
  vec3 h = normalize(l + v);
  float x = max(dot(n, h), 0.0);
  return x / (uSpecular.x - uSpecular.x * x + x) * uSpecular.y * ndl;
}

float fogAmount(float dist) { return clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z; }
)";

// Needs kSurfaceCommon ahead of it for uCameraPos, ambientLight(), sunHighlight() and fogAmount().
// VERTEX_LIT and SHADOWED change the outputs, so both stages must be built with the same defines.
// The normal is divided by squared axis lengths before the model matrix multiplies it: with x
// scaled by 2, (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0), which is the inverse transpose's
// answer. The 1e-8 floor avoids dividing by zero on a flattened axis. Vertex lighting cannot see
// which side faces the camera, so back faces keep the light of their stored normal.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec4 uTexTransform;  // scale xy, offset zw
out vec2 vUv;
out vec4 vColor;
// The depth pre-pass and every variant place a vertex identically, so the colour pass meets
// the pre-pass's depths exactly.
invariant gl_Position;
#ifdef VERTEX_LIT
out vec3 vAmbient;
out vec2 vSun;               // diffuse and highlight, before the shadow
out float vFog;
#else
out vec3 vWorldPos;
out vec3 vNormal;
#endif
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;  // metres along the normal, against self-shadowing
out vec3 vShadowCoord;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Rotation times scale: dividing by the squared axis lengths gives the inverse transpose.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vec3 normal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv * uTexTransform.xy + uTexTransform.zw;
  vColor = aColor;
#ifdef VERTEX_LIT
  vec3 n = normalize(normal);
  vec3 toEye = uCameraPos - world.xyz;
  float dist = length(toEye);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  vAmbient = ambientLight(n);
  vSun = vec2(ndl, sunHighlight(n, l, toEye / max(dist, 1e-4), ndl));
  vFog = fogAmount(dist);
#else
  vWorldPos = world.xyz;
  vNormal = normal;
#endif
#ifdef SHADOWED
  // The sun's map is orthographic: its coordinate is linear across a triangle.
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + normalize(normal) * uShadowOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// Built once per mix of LIT, TEXTURED, SHADOWED, GLASS, POINT_LIGHTS and VERTEX_LIT: a
// software rasteriser runs both sides of a branch under a mask, so parts a draw does not
// need are left out of its program rather than switched off by a uniform. Most of the
// city is flat and matte: lit per vertex, its pixels only add the shadow, the texture and
// the fog, at a fraction of the cost.
const char* const kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef VERTEX_LIT
in vec3 vAmbient;
in vec2 vSun;
in float vFog;
#else
in vec3 vWorldPos;
in vec3 vNormal;
#endif
#ifdef SHADOWED
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform sampler2D uMainTex;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
out vec4 fragColor;

float sunVisibility() {
#ifdef SHADOWED
  // One filtered tap: the hardware compares the four nearest texels and blends them.
  // Outside the map is lit.
  vec3 c = vShadowCoord;
  bool outside = any(lessThanEqual(c.xy, vec2(0.0))) || any(greaterThanEqual(c, vec3(1.0)));
  return outside ? 1.0 : texture(uShadowMap, c);
#else
  return 1.0;
#endif
}

void main() {
  vec4 albedo = uColor * vColor;
#ifdef TEXTURED
  albedo *= texture(uMainTex, vUv);
#endif
  vec3 color = albedo.rgb;
#if defined(LIT) && defined(VERTEX_LIT)
  float visibility = sunVisibility();
  color = albedo.rgb * (vAmbient + uSunColor * (vSun.x * visibility)) +
          uSunColor * (vSun.y * visibility);
  float fog = vFog;
#else
  vec3 toEye = uCameraPos - vWorldPos;
  float dist = length(toEye);
  float fog = fogAmount(dist);
#ifdef LIT
  vec3 v = toEye / max(dist, 1e-4);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0) * sunVisibility();
  vec3 light = ambientLight(n) + uSunColor * ndl;
#ifdef POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPosRange[i].xyz - vWorldPos;
    float r = length(d);
    float fall = clamp(1.0 - r / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * (max(dot(n, d / max(r, 1e-4)), 0.0) * fall * fall);
  }
#endif
  color = albedo.rgb * light + uSunColor * sunHighlight(n, l, v, ndl);
  float facing = 1.0 - max(dot(n, v), 0.0);
  float fresnel = facing * facing * facing * facing;
  vec3 sky = environment(reflect(-v, n));
#ifdef GLASS
  // Glass: the sky mirrored at grazing angles.
  color = mix(color, sky, 0.25 + 0.6 * fresnel);
  albedo.a = mix(albedo.a, 1.0, fresnel);
#else
  // Paint and polished parts: the same sky, faint head-on and strong at grazing angles;
  // metals tint it with their own colour and mirror more of it.
  float mirror = uSpecular.y * (0.06 + 0.5 * fresnel) * (1.0 + 1.5 * uMetallic);
  color = mix(color, sky * mix(vec3(1.0), albedo.rgb * 1.5, uMetallic), clamp(mirror, 0.0, 0.7));
#endif
#endif
#endif
  color += uEmission;
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// ------------------------------------------------------------------ shadow casters

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The colour is a constant because the depth is what counts: with gl_FragDepth left alone, the
// rasterised depth is stored and the GPU may run its depth test before this stage. It samples no
// texture and discards nothing, so a caster with transparent texels still throws a solid shadow.
// Having no inputs, it links with kDepthVertex without any varyings.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The cached map of still casters copied under those that move, texel for texel, in
// rectangles given in the map's -1..1 square.
const char* const kDepthCopyVertex = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// gl_FragCoord sits at pixel centres, so 10.5 truncates to texel 10 and each pixel reads the texel
// at its own position. That holds only if both maps share the same size and origin. Writing
// gl_FragDepth replaces the flat depth of the rectangle, but the value still goes through the
// depth test, and depth is written only while that test is enabled. The source needs its
// comparison mode off, since it is read through a plain sampler2D, and it must not be the depth
// attachment being drawn to.
const char* const kDepthCopyFragment = R"(
uniform highp sampler2D uSource;
void main() { gl_FragDepth = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).r; }
)";

// ------------------------------------------------------------------ full-screen passes

const char* const kFullscreenVertex = R"(
out vec2 vUv;
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The full-screen triangle with the view ray of each corner: the ray is linear across the
// screen (the triangle's w is 1), so it arrives exact and each pixel only normalises it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = p * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz - uCameraPos * far.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Paints from back to front: gradient and sun glow, clouds, sun disc, horizon haze, far hills,
// near hills. The order matters, as each layer covers those before it and the hills must hide both
// sun and clouds. vRay arrives with arbitrary length, so it is normalised first. The cloud lookup
// leaves 0..1 near the horizon (at dir.y = 0.03 its uv length is about 1.67), so the cloud texture
// has to repeat. The ridge waves multiply the angle by the whole numbers 3, 7 and 19, so the
// outline closes without a seam where atan jumps from pi to -pi.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform float uFogOn;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
out vec4 fragColor;

// A ridge line on the horizon: its height above it (in dir.y) by the compass angle.
float ridge(float angle, vec4 waves) {
  return waves.x + waves.y * sin(angle * 3.0 + waves.w) + waves.z * sin(angle * 7.0 + waves.w * 2.3) +
         waves.z * 0.4 * sin(angle * 19.0 + waves.w);
}

void main() {
  vec3 dir = normalize(vRay);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));
  float sun = max(dot(dir, -uSunDir), 0.0);
  vec3 glow = uSunColor * (pow(sun, 12.0) * 0.12 + pow(sun, 64.0) * 0.25);
  // Clouds: one layer overhead, read where the view ray meets it, thinning to the haze.
  vec2 uv = dir.xz / (dir.y + 0.15) * 0.3;
  float cover = texture(uClouds, uv).r * 0.7 + texture(uClouds, uv * 2.9 + vec2(0.37, 0.61)).r * 0.3;
  cover = smoothstep(0.5, 0.75, cover) * smoothstep(0.03, 0.3, up);
  vec3 cloud = mix(uSkyHorizon, vec3(1.0), 0.6 + 0.4 * up) + glow * 2.0;
  sky = mix(sky + glow, cloud, cover * 0.9);
  sky += uSunColor * (pow(sun, 900.0) * 3.0 * (1.0 - cover));
  // The fog band meets the sky at the horizon so far buildings melt into it.
  vec3 horizon = uFogOn > 0.5 ? uFogColor : uSkyHorizon;
  sky = mix(horizon, sky, smoothstep(0.0, 0.3, up));
  // Two ranges of hills in the haze, the nearer one a shade darker.
  float angle = atan(dir.z, dir.x);
  float far = smoothstep(0.0015, -0.0015, dir.y - ridge(angle, vec4(0.07, 0.03, 0.012, 1.3)));
  float near = smoothstep(0.0015, -0.0015, dir.y - ridge(angle + 2.0, vec4(0.04, 0.018, 0.01, 4.1)));
  sky = mix(sky, horizon * vec3(0.9, 0.93, 0.95), far);
  sky = mix(sky, horizon * vec3(0.8, 0.86, 0.88), near);
  fragColor = vec4(sky, 1.0);
}
)";

// Runs after kFullscreenVertex, which needs no vertex attributes: vertex ids 0, 1 and 2 give uv
// (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3). The screen is the part where
// uv runs from 0 to 1, so the source is stretched to fill the viewport, filtered as its texture
// parameters say. The source must not also be the colour attachment of the bound framebuffer.
const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

// ------------------------------------------------------------------ particles, trails, text

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorldPos = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With uAlphaOnly on, only the texture's alpha counts, as for glyphs: a texel (0, 0, 0, 0.4) under
// colour (1, 0.5, 0, 1) gives (1, 0.5, 0, 0.4), where the normal path would give black. The fog
// repeats the formula of fogAmount() because kSurfaceCommon is not part of this program. For a fog
// from 100 to 300, uFog is (100, 0.005, 1), so a distance of 200 gives 0.5. Fog changes the colour
// but not the alpha, so faint particles stay faint. kEffectVertex applies no model matrix, so
// vertices must already be in world space.
const char* const kEffectFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uAlphaOnly;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  vec4 t = texture(uMainTex, vUv);
  vec4 c = vColor * (uAlphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, t.a) : t);
  float fog = clamp((length(vWorldPos - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

// ------------------------------------------------------------------ the 2D layer

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Makes the same alpha-only choice as kEffectFragment but adds no fog, since the 2D layer has no
// distance. The texture is sampled in either mode, so an untextured shape needs a white, opaque
// texel bound. Positions come through kOverlayVertex with the origin at the lower left: on an 800
// x 600 screen, (0, 0) lands at (-1, -1) and (400, 300) at the centre.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uMainTex, vUv);
  fragColor = vColor * (uAlphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, t.a) : t);
}
)";

// ------------------------------------------------------------------ ambient occlusion

const char* const kAmbientOcclusionFragment = R"(
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec4 uProjection;  // tan(fov/2) * aspect, tan(fov/2), near, far
uniform vec2 uTexel;       // one depth texel
uniform float uRadius;     // metres
out vec4 fragColor;

float viewZ(float depth) {
  float n = uProjection.z;
  float f = uProjection.w;
  return 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
}
vec3 viewPos(vec2 uv) {
  float z = viewZ(texture(uDepth, uv).r);
  return vec3((uv * 2.0 - 1.0) * uProjection.xy * z, z);
}

const vec3 kKernel[8] = vec3[8](
  vec3(0.53, 0.17, 0.35), vec3(-0.41, 0.33, 0.22), vec3(0.12, -0.55, 0.41),
  vec3(-0.22, -0.18, 0.70), vec3(0.70, -0.31, 0.52), vec3(-0.66, 0.52, 0.31),
  vec3(0.09, 0.83, 0.45), vec3(-0.31, -0.77, 0.55));

void main() {
  float depth = texture(uDepth, vUv).r;
  if (depth >= 1.0) { fragColor = vec4(1.0); return; }
  vec3 p = viewPos(vUv);
  vec3 n = normalize(cross(viewPos(vUv + vec2(uTexel.x, 0.0)) - p,
                           viewPos(vUv + vec2(0.0, uTexel.y)) - p));
  if (n.z > 0.0) n = -n;  // toward the eye, which looks along +z
  // A rotation per pixel in a 4x4 pattern; the composite's blur hides it.
  vec2 cell = mod(gl_FragCoord.xy, 4.0);
  float angle = (cell.x * 4.0 + cell.y) * 0.3926991;
  vec3 random = vec3(cos(angle), sin(angle), 0.0);
  vec3 t = normalize(random - n * dot(random, n));
  mat3 basis = mat3(t, cross(n, t), n);
  float occluded = 0.0;
  for (int i = 0; i < 8; ++i) {
    vec3 s = p + basis * kKernel[i] * uRadius;
    vec2 uv = s.xy / (s.z * uProjection.xy) * 0.5 + 0.5;
    float sceneZ = viewZ(texture(uDepth, uv).r);
    float inRange = smoothstep(0.0, 1.0, uRadius / max(abs(p.z - sceneZ), 1e-3));
    occluded += (sceneZ < s.z - 0.05 ? 1.0 : 0.0) * inRange;
  }
  fragColor = vec4(vec3(1.0 - occluded / 8.0), 1.0);
}
)";

const char* const kAmbientCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uOcclusion;
uniform vec2 uOcclusionTexel;
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec2 d = uOcclusionTexel;
  float ao = texture(uOcclusion, vUv + vec2(-d.x, -d.y)).r + texture(uOcclusion, vUv + vec2(d.x, -d.y)).r +
             texture(uOcclusion, vUv + vec2(-d.x, d.y)).r + texture(uOcclusion, vUv + vec2(d.x, d.y)).r;
  vec4 c = texture(uSource, vUv);
  fragColor = vec4(c.rgb * mix(1.0, ao * 0.25, uStrength), c.a);
}
)";

// Goes between the version prelude and an effect's own fragment code, which must define main(),
// write fragColor and not declare these names again. It belongs to the fragment text and not to
// the prelude argument of GLProgram::build(), because that is put before the vertex stage too,
// where "in vec2 vUv" would clash with the output of kFullscreenVertex. An effect that never reads
// _TexelSize may lose that uniform at link time; its location is then -1 and setting it has no
// effect.
const char* const kImageEffectPrelude = R"(
uniform sampler2D _MainTex;
uniform vec2 _TexelSize;
in vec2 vUv;
out vec4 fragColor;
)";

}  // namespace dd::shaders
