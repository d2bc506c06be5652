/*
 * Holds the shader stages as string constants in vertex and fragment pairs, where the outputs of
 * one stage feed the inputs of the same name in the next. Each text opens with its version line
 * directly after the raw-string bracket, since EsVariant refuses a source with anything before it.
 * Mesh and depth stages read the model matrix from the same locations, while the background needs
 * no vertex inputs. A change to a varying's name or type has to be made in both stages of its
 * pair.
 */
#pragma once
// GLSL sources of the renderer's programs (platform-internal), written for OpenGL 3.3 core;
// EsVariant gives the GLSL ES 3.00 form that WebGL 2 and phones compile.
#include <string>

namespace GlShaders {

// ES has no buffer textures: the per-vertex colours come from a 2D texture this wide.
inline constexpr int kColorRow = 1024;
// Throws std::logic_error if the source does not begin with the exact desktop version line. The
// colour buffer is matched as plain text, so its declaration and the start of each fetch must keep
// their exact spelling and spacing, or they stay as they are.
std::string EsVariant(const char* source);
// The UI back-end's vertex stage with its inputs at the locations its own program has them
// (position, texture coordinates, colour), for programs that stand in for it mid-list.
std::string UiVertex(int position, int uv, int color);

// The four iModel inputs are the columns of the model matrix. Colours are found by adding the
// vertex index to iColorBase: base 300 and vertex 5 read texel 305. iColorBase is a uint, so its
// attribute has to be set up as an integer one. The light-space position is moved 0.02 along the
// normal, which keeps a surface from shadowing itself. vGradY takes the texture coordinate before
// uTexST, so tiling does not shift a gradient.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in uint iColorBase;
layout(location = 8) in float iReceive;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uTexST;
uniform samplerBuffer uColors;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out float vGradY;
out vec4 vColor;
out vec4 vLightPos;
out float vReceive;
out float vLocalY;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // Meshes have axis-aligned face normals, which the model matrix keeps in direction.
  vNormal = normalize(mat3(model) * aNormal);
  vUV = aUV * uTexST.xy + uTexST.zw;
  vGradY = aUV.y;
  vColor = texelFetch(uColors, int(iColorBase) + gl_VertexID);
  vLightPos = uLightViewProj * vec4(world.xyz + vNormal * 0.02, 1.0);
  vReceive = iReceive;
  vLocalY = aPos.y;
  gl_Position = uViewProj * world;
}
)";

// Gradient and unlit kinds return early, so shadows, rim and brightness touch only the others. A
// gradient with uMiddle 0.25 at height 0.625 is halfway from middle to top colour; clamping the
// middle avoids dividing by zero. Points outside the shadow map count as lit. For f = 0.25 the
// shadow weights are 1.75 and 1.25 per axis, whose sum of 3 gives the division by 9. Greyscale
// comes after rim light but before fog, so fog keeps its colour. Linear fog from 10 to 30 leaves
// 0.75 of the colour at distance 15.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in float vGradY;
in vec4 vColor;
in vec4 vLightPos;
in float vReceive;
in float vLocalY;
uniform int uKind;            // 0 lit, 1 unlit, 2 rim, 3 greyscale, 4 gradient
uniform vec4 uColor;
uniform vec4 uColorMid;
uniform vec4 uColorTop;
uniform float uMiddle;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform float uBrightness;     // lit colour scaled by 1 + this
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform int uFog;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;     // start, end, density
out vec4 fragColor;

float ShadowTerm(vec3 n) {
  if (uShadows == 0 || vReceive < 0.5) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0));
  // A 3x3 grid of filtered lookups one texel apart weighs the 4x4 texels around the point
  // (1-f, 1, 1, f) along each axis; two filtered lookups per axis, placed between the texel
  // pairs by those weights, give the same sum with four lookups instead of nine.
  vec2 s = p.xy / uShadowTexel - 0.5;
  vec2 i = floor(s);
  vec2 f = s - i;
  vec2 wA = 2.0 - f, wB = 1.0 + f;
  vec2 uvA = (i - 0.5 + 1.0 / wA) * uShadowTexel;
  vec2 uvB = (i + 1.5 + f / wB) * uShadowTexel;
  float z = p.z - bias;
  float sum = wA.x * wA.y * texture(uShadowMap, vec3(uvA.x, uvA.y, z)) +
              wB.x * wA.y * texture(uShadowMap, vec3(uvB.x, uvA.y, z)) +
              wA.x * wB.y * texture(uShadowMap, vec3(uvA.x, uvB.y, z)) +
              wB.x * wB.y * texture(uShadowMap, vec3(uvB.x, uvB.y, z));
  return sum / 9.0;
}

vec3 ApplyFog(vec3 c) {
  if (uFog == 0) return c;
  float d = length(vWorld - uEye);
  float f = uFogMode == 0 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                          : exp(-uFogParams.z * d);
  return mix(uFogColor.rgb, c, f);
}

void main() {
  vec4 base = vColor * uColor * texture(uMainTex, vUV);
  if (uKind == 4) {
    float t = clamp(vGradY, 0.0, 1.0);
    float m = clamp(uMiddle, 0.001, 0.999);
    vec4 g = t < m ? mix(uColor, uColorMid, t / m) : mix(uColorMid, uColorTop, (t - m) / (1.0 - m));
    fragColor = vec4(ApplyFog((g * vColor).rgb), g.a * vColor.a);
    return;
  }
  if (uKind == 1) {
    fragColor = vec4(ApplyFog(base.rgb), base.a);
    return;
  }
  vec3 v = normalize(uEye - vWorld);
  vec3 n = normalize(vNormal);
  if (dot(n, v) < 0.0) n = -n;  // single-sided quads seen from behind
  vec3 l = -uLightDir;
  // Wrapped diffuse keeps the sides of blocks soft instead of black.
  float wrap = clamp((dot(n, l) + 0.45) / 1.45, 0.0, 1.0);
  float shadow = mix(1.0, ShadowTerm(n), uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // Upright faces darken a little towards their foot, which grounds blocks on the board.
  float foot = mix(1.0, mix(0.82, 1.0, clamp(vLocalY + 0.5, 0.0, 1.0)), 1.0 - abs(n.y));
  vec3 lit = base.rgb * (ambient + uLightColor * wrap * shadow) * foot;
  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
  lit += vec3(0.06) * fresnel * shadow;
  if (uKind == 2) lit += uRimColor.rgb * pow(1.0 - max(dot(n, v), 0.0), uRimPower);
  if (uKind == 3) lit = vec3(dot(lit, vec3(0.299, 0.587, 0.114)));
  lit *= max(1.0 + uBrightness, 0.0);
  fragColor = vec4(ApplyFog(lit), base.a);
}
)";

// Uses the matrix locations of kMeshVertex, so a mesh's vertex layout can feed this stage too. The
// matrix product has to match the mesh stage's, or depth and drawn surface drift apart.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

// Writes no colour; the depth value comes from the rasteriser.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), a single triangle that covers the whole
// screen. vY runs from 0 at the bottom edge to 1 at the top. Depth lies on the far plane, so
// against a buffer cleared to 1.0 a strict less-than test would reject it.
inline constexpr const char* kBackgroundVertex = R"(#version 330 core
out float vY;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vY = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Smoothstep flattens the blend at both ends of each half, so no crease shows where the halves
// meet at uMiddle. Output is opaque whatever alpha the colours carry.
inline constexpr const char* kBackgroundFragment = R"(#version 330 core
in float vY;
uniform vec4 uBottom;
uniform vec4 uMid;
uniform vec4 uTop;
uniform float uMiddle;
out vec4 fragColor;
void main() {
  float t = clamp(vY, 0.0, 1.0);
  float m = clamp(uMiddle, 0.001, 0.999);
  vec4 c = t < m ? mix(uBottom, uMid, smoothstep(0.0, 1.0, t / m)) : mix(uMid, uTop, smoothstep(0.0, 1.0, (t - m) / (1.0 - m)));
  fragColor = vec4(c.rgb, 1.0);
}
)";

// Vertex indices 0 to 3 give the corners in triangle-strip order. The inputs must advance per
// instance, as all four corners need the same centre, size and colour. With unit-length uRight and
// uUp, iSize is the full width, hence the half.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 iPos;
layout(location = 1) in float iSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vQuad;
out vec4 vColor;
void main() {
  vec2 q = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
  vQuad = q;
  vColor = iColor;
  vec3 world = iPos + (uRight * q.x + uUp * q.y) * iSize * 0.5;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vQuad reaches 1 at the middle of each side, so the discard trims the square to its inscribed
// circle. The factor 1 - r2 brings the exponential term to zero at that rim instead of cutting it
// off.
inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vQuad;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r2 = dot(vQuad, vQuad);
  if (r2 > 1.0) discard;
  // A bright core inside a soft glow.
  float a = exp(-r2 * 3.0) * (1.0 - r2) + 0.35 * smoothstep(0.25, 0.0, r2);
  fragColor = vec4(vColor.rgb, vColor.a * clamp(a, 0.0, 1.0));
}
)";

// Positions are already in world space, so no model matrix is applied.
inline constexpr const char* kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kRibbonFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - pow(abs(vUV.y * 2.0 - 1.0), 3.0);
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// A UI picture drawn as its brightness, times the vertex colour and uScale (which carry the
// rest of a material: its tint and brightness).
inline constexpr const char* kUiGreyscaleFragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform float uScale;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  float g = dot(t.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vColor * vec4(vec3(g * uScale), t.a);
}
)";

}  // namespace GlShaders
