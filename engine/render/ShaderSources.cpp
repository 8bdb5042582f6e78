/*
 * Holds the renderer's GLSL as raw strings and hands out one finished source per program. The Make
 * functions fill a ShaderProgramSource with a name, two stage bodies and the defines that select a
 * variant. The accessors at the end keep the results in function-local statics, so a source is put
 * together on first use and later calls return the same object. The bodies carry no #version line:
 * Prelude supplies it, and it must stay ahead of defines and body. Uniform names and attribute
 * slots are a contract with the drawing code, so change both sides together.
 */
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Attribute slots shared by every mesh program.
constexpr const char* MeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
)";

// Light per vertex (the meshes are flat-faced or finely divided): the sun (Lambert), the sky's
// light from above and the ground's from below, and a rim on silhouettes; all of it in linear
// light, from colours written in sRGB (squared in, square root out: gamma 2, close enough to
// sRGB and cheap). Per pixel only what must be: the surface pattern from the world position, the
// contact darkening at the foot of walls and furniture, fog. A software rasteriser pays for every
// value passed to the fragment shader and for every branch, so one-sided meshes pass eight floats,
// only two-sided ones the colour of the back, and each pattern is a program of its own.
ShaderProgramSource MakeLit(bool twoSided, int pattern) {
    // The GLSL text is the same for all variants; they differ through the defines at the end. Both
    // stages need the same TWO_SIDED, because the fragment body reads vBack and the vertex body
    // must then write it.
    std::string name = twoSided ? "lit-two-sided" : "lit";
    // Pattern 0 keeps the bare name; one-sided pattern 3 becomes lit-pattern-3.
    if (pattern) name += "-pattern-" + std::to_string(pattern);
    // Colours are squared before lighting and rooted again per pixel: 0.5 becomes 0.25 and, under
    // light of 1, returns as 0.5. Fog is mixed in after the root, so uFogColor is not linear,
    // unlike the light uniforms. With fog from 20 to 60, depth 40 gives (40 - 20) / 40 = 0.5. A
    // mirroring model flips the cofactor normal, and `mirrored` turns it back: scale (-1, 1, 1)
    // first sends (0, 1, 0) to (0, -1, 0). The factors on aa turn metres into cell units: planks
    // 0.3 wide need 1 / 0.3, about 3.3.
    return {name, std::string(MeshInputs) + R"(
// One instance per object: its model matrix and colour (the surface's pattern picks the program).
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // linear colour times intensity
uniform vec3 uAmbient;      // linear sky light (faces turned up)
uniform vec3 uGround;       // linear ground light (faces turned down)
uniform vec3 uRim;          // linear rim colour times intensity
out vec4 vFront;            // linear lit colour of the side the normal points to, and alpha
#ifdef TWO_SIDED
out vec3 vBack;             // linear lit colour of the other side
#endif
out vec4 vSurface;          // pattern coordinates (2), eye depth, height for the contact darkening
vec3 Light(vec3 n, vec3 toEye) {
    float sun = max(dot(n, -uLightDir), 0.0);
    vec3 sky = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    return sky + uLightColor * sun + uRim * (edge * edge * edge);
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals like the inverse transpose does (up to scale) and stays
    // defined for objects flattened to zero thickness.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float mirrored = dot(m[0], cof[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = mirrored * (cof * aNormal);
    float len = length(n);
    n = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(uCameraPos - world.xyz);
    vec3 albedo = iColor.rgb * iColor.rgb;
    vFront = vec4(albedo * Light(n, toEye), iColor.a);
#ifdef TWO_SIDED
    vBack = albedo * Light(-n, toEye);
#endif
    // Floors take the pattern across X and Z, walls along their length and up.
    vec3 a = abs(n);
    vec2 uv = a.y > max(a.x, a.z) ? world.xz : (a.x > a.z ? world.zy : world.xy);
    // Only upright faces darken near the floor; flat ones get a height too great to show it.
    float lift = world.y / max(1.0 - a.y, 0.02);
    vSurface = vec4(uv, -(uView * world).z, lift);
    gl_Position = uViewProj * world;
}
)",
            R"(
in vec4 vFront;
#ifdef TWO_SIDED
in vec3 vBack;
#endif
in vec4 vSurface;
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, 1 / (end - start), on (1) or off (0)
uniform float uOutAlpha;    // < 0: the colour's alpha (blending); else this value
uniform float uContact;     // darkening at the foot of upright faces (0: none)
uniform float uPixel;       // metres one pixel covers one metre in front of the eye
layout(location = 0) out vec4 FragColor;
#if PATTERN > 0
// Arithmetic hash (no sine: cheaper on a software rasteriser).
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
// 1 inside a cell of size 1, 0 on its border lines of `width`, softened over `aa`.
float Cells(vec2 q, vec2 width, float aa) {
    vec2 f = fract(q);
    vec2 d = min(f, 1.0 - f);
    vec2 inside = smoothstep(width - aa, width + aa, d);
    return inside.x * inside.y;
}
// How the pattern changes the colour here (1: not at all); `aa` is the pixel's size in metres.
vec3 Pattern(vec2 uv, float height, float aa) {
#if PATTERN == 1
    // Planks along X, seams staggered row by row.
    vec2 q = uv / vec2(1.8, 0.3);
    q.x += fract(floor(q.y) * 0.618);
    float tone = 0.86 + 0.22 * Hash(floor(q));
    return vec3(tone * mix(0.62, 1.0, Cells(q, vec2(0.006, 0.04), aa * 3.3)));
#elif PATTERN == 2
    // Tiles with grout.
    vec2 q = uv / 0.6;
    float tone = 0.93 + 0.1 * Hash(floor(q));
    return vec3(tone * mix(0.72, 1.0, Cells(q, vec2(0.035), aa * 1.7)));
#elif PATTERN == 3
    // Wallpaper stripes over a white skirting.
    float stripe = 0.95 + 0.07 * step(0.5, fract(uv.x * 2.0));
    float skirting = step(height, 0.14) * step(0.0, height);
    return mix(vec3(stripe), vec3(1.25), skirting);
#elif PATTERN == 4
    // Lawn: broad patches and fine blades.
    // Broad patches from two crossing triangle waves (no sine, no hashing per corner).
    float lawn = abs(fract(uv.x * 0.13 + abs(fract(uv.y * 0.11) - 0.5)) - 0.5) * 2.0;
    float blades = Hash(floor(uv * vec2(6.0, 11.0)));
    float g = 0.84 + 0.2 * lawn + 0.1 * blades;
    return vec3(g * (0.96 + 0.08 * lawn), g, g * 0.95);
#elif PATTERN == 5
    // Paving slabs and speckle.
    vec2 q = uv / 1.2;
    float speck = 0.93 + 0.1 * Hash(floor(uv * 14.0));
    return vec3(speck * (0.95 + 0.07 * Hash(floor(q))) * mix(0.8, 1.0, Cells(q, vec2(0.02), aa * 0.83)));
#else
    // Large two-tone squares.
    vec2 q = floor(uv);
    float two = mod(q.x + q.y, 2.0);
    return vec3(mix(1.0, 0.82, two) * mix(0.85, 1.0, Cells(uv, vec2(0.015), aa)));
#endif
}
#endif
void main() {
#ifdef TWO_SIDED
    vec3 rgb = gl_FrontFacing ? vFront.rgb : vBack;
#else
    vec3 rgb = vFront.rgb;
#endif
    float depth = vSurface.z;
#if PATTERN > 0
    // Far away the pattern fades, so it never shimmers.
    vec3 p = Pattern(vSurface.xy, vSurface.w, depth * uPixel);
    rgb *= mix(p, vec3(1.0), smoothstep(18.0, 45.0, depth));
#endif
    rgb *= 1.0 - uContact * (1.0 - smoothstep(0.0, 0.55, vSurface.w));
    rgb = sqrt(max(rgb, vec3(0.0)));
    float fog = uFog.z * clamp((depth - uFog.x) * uFog.y, 0.0, 1.0);
    FragColor = vec4(mix(rgb, uFogColor, fog), uOutAlpha < 0.0 ? vFront.a : uOutAlpha);
}
)",
            std::string(twoSided ? "#define TWO_SIDED 1\n" : "") + "#define PATTERN " + std::to_string(pattern) + "\n"};
}

// Pushes each vertex outwards on the screen by a width in pixels, whatever its distance. The
// outline direction is transformed with w = 0 so that translation drops out; 2 / uViewport turns
// pixels into clip units, and the factor clip.w cancels the later perspective divide. On a
// viewport 1200 wide, 3 pixels sideways are 3 * 2 / 1200 = 0.005. A direction with almost no
// length on screen leaves the vertex in place, which avoids dividing by zero. Depth is unchanged.
ShaderProgramSource MakeOutline() {
    return {"outline", std::string(MeshInputs) + R"(
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec2 uViewport;   // pixels
uniform float uWidth;     // pixels
void main() {
    vec4 clip = uViewProj * (uModel * vec4(aPosition, 1.0));
    vec2 dir = (uViewProj * (uModel * vec4(aOutline, 0.0))).xy;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)",
            R"(
uniform vec4 uColor;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = uColor; }
)",
            ""};
}

// Uses the same instance slots, 3 to 7, as the lit programs, so one buffer layout can feed both. A
// mesh spanning -0.5 to 0.5 gets vLocal from -1 to 1. A soft rim of 0.1 starts fading at 1 - 0.1 *
// 2 = 0.8 and is at half strength at 0.9. The red value alone chooses between box and disc, and a
// box needs both red and green above 0, since smoothstep is undefined when its two edges are
// equal.
ShaderProgramSource MakeShadow() {
    // One instance per blob: its placement, a box's soft rim in the colour's red and green, its
    // strength in the colour's alpha.
    return {"shadow", std::string(MeshInputs) + R"(
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
flat out vec2 vSoft;        // a box's soft rim as a share of its size (0: a disc)
void main() {
    vLocal = aPosition.xz * 2.0;
    vStrength = iColor.a;
    vSoft = iColor.xy;
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)",
            R"(
in vec2 vLocal;
in float vStrength;
flat in vec2 vSoft;
layout(location = 0) out vec4 FragColor;
void main() {
    // A box: full strength over the footprint, fading over its soft rim; a disc: fading from the middle.
    vec2 e = 1.0 - smoothstep(1.0 - vSoft * 2.0, vec2(1.0), abs(vLocal));
    float disc = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
    FragColor = vec4(0.0, 0.0, 0.0, vStrength * (vSoft.x > 0.0 ? e.x * e.y : disc));
}
)",
            ""};
}

// Needs a draw of uCells * uCells * 6 vertices. With 12 cells, vertex 100 is in cell 16, so its
// base is (4, 1), and corner 4 adds (1, 1) to give (5, 2). Up unprojects a corner onto the far
// plane and returns the height of the view direction; from 0.45, about 27 degrees, the colour is
// fully uSkyColor. All six vertices of a cell reach the same `top`, so a cell collapses as a
// whole. Depth is 1, so the depth test must accept equality with a buffer cleared to 1.
ShaderProgramSource MakeSky() {
    // A grid over the screen with the gradient worked out at its corners: the fragment shader
    // only passes the colour on. Cell and corner come from gl_VertexID (no vertex buffer).
    return {"sky", R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform int uCells;
out vec3 vColor;
float Up(ivec2 c) {
    vec2 p = vec2(c) / float(uCells) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    return normalize(far.xyz / far.w - uCameraPos).y;
}
void main() {
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 base = ivec2(cell % uCells, cell / uCells);
    ivec2 c = base + corners[gl_VertexID % 6];
    vec2 p = vec2(c) / float(uCells) * 2.0 - 1.0;
    vColor = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.45, Up(c)));
    gl_Position = vec4(p, 1.0, 1.0);
    // A cell wholly below the horizon is the horizon's colour, which the clear has painted
    // already: it collapses to nothing, so the rasteriser never touches those pixels.
    float top = max(max(Up(base), Up(base + ivec2(1, 0))), max(Up(base + ivec2(0, 1)), Up(base + ivec2(1, 1))));
    if (top <= 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
)",
            R"(
in vec3 vColor;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = vec4(vColor, 1.0); }
)",
            ""};
}

// Takes positions alone, without MeshInputs or a model matrix, so the vertices must already be in
// world space.
ShaderProgramSource MakeFlat() {
    // Debug drawing in world space: one colour, no lighting.
    return {"flat", R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPosition, 1.0); }
)",
            R"(
uniform vec4 uColor;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = uColor; }
)",
            ""};
}

// Needs four vertices drawn as a strip: IDs 0 to 3 give (-1, -1), (1, -1), (-1, 1) and (1, 1). ID
// 2, for example, has bit 0 clear and bit 1 set, so x is -1, y is 1 and vUv is (0, 1).
ShaderProgramSource MakeUpscale() {
    // A strip of two triangles over the viewport, its corners from gl_VertexID (no vertex buffer).
    return {"upscale", R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 2 - 1), float(gl_VertexID & 2) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)",
            R"(
in vec2 vUv;
uniform sampler2D uColor;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = texture(uColor, vUv); }
)",
            ""};
}

}  // namespace

std::string ShaderSources::Prelude(ShaderApi api) {
    // GLSL ES has no default float precision in fragment shaders, so without these lines the
    // bodies would not compile. The closing newline keeps the defines on a line of their own.
    if (api == ShaderApi::Es30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

const ShaderProgramSource& ShaderSources::Lit() { return LitPattern(SurfacePattern::None); }
const ShaderProgramSource& ShaderSources::LitPattern(SurfacePattern pattern) {
    // Entry i holds pattern i. The vector is not changed after it is built, so references into it
    // stay valid.
    static const std::vector<ShaderProgramSource> all = [] {
        std::vector<ShaderProgramSource> v;
        // The shader's final #else takes 6 and any higher number, so a further pattern needs its
        // own #elif.
        for (int i = 0; i < SurfacePatternCount; ++i) v.push_back(MakeLit(false, i));
        return v;
    }();
    int i = static_cast<int>(pattern);
    // A value outside the enum's range falls back to the entry for 0 instead of reading past the
    // vector.
    return all[i >= 0 && i < SurfacePatternCount ? i : 0];
}
const ShaderProgramSource& ShaderSources::LitTwoSided() {
    static const ShaderProgramSource s = MakeLit(true, 0);
    return s;
}
const ShaderProgramSource& ShaderSources::Outline() {
    static const ShaderProgramSource s = MakeOutline();
    return s;
}
const ShaderProgramSource& ShaderSources::Shadow() {
    static const ShaderProgramSource s = MakeShadow();
    return s;
}
const ShaderProgramSource& ShaderSources::Sky() {
    static const ShaderProgramSource s = MakeSky();
    return s;
}

const ShaderProgramSource& ShaderSources::Upscale() {
    static const ShaderProgramSource s = MakeUpscale();
    return s;
}

const ShaderProgramSource& ShaderSources::Flat() {
    static const ShaderProgramSource s = MakeFlat();
    return s;
}

// Lit is not listed by name because it is one of the entries the loop adds. Other new programs
// must be added here by hand.
std::vector<const ShaderProgramSource*> ShaderSources::All() {
    std::vector<const ShaderProgramSource*> all{&LitTwoSided(), &Outline(), &Shadow(), &Sky(), &Flat(), &Upscale()};
    for (int i = 0; i < SurfacePatternCount; ++i) all.push_back(&LitPattern(static_cast<SurfacePattern>(i)));
    return all;
}

}  // namespace engine
