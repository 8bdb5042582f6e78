#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Attribute slots shared by every mesh program.
constexpr const char* MeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
)";

// Lambert + ambient per vertex (the meshes are flat-faced or finely divided), fog from the
// eye-space depth per pixel: a software rasteriser pays for every value passed to the fragment
// shader, so one-sided meshes pass five floats and only two-sided ones the colour of the back.
ShaderProgramSource MakeLit(bool twoSided) {
    return {twoSided ? "lit-two-sided" : "lit", std::string(MeshInputs) + R"(
// One instance per object: its model matrix and colour.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
out vec4 vFront;            // lit colour of the side the normal points to, and alpha
#ifdef TWO_SIDED
out vec3 vBack;             // lit colour of the other side
#endif
out float vDepth;           // distance in front of the eye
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
    float facing = dot(n, -uLightDir);
    vFront = vec4(iColor.rgb * (uAmbient + uLightColor * max(facing, 0.0)), iColor.a);
#ifdef TWO_SIDED
    vBack = iColor.rgb * (uAmbient + uLightColor * max(-facing, 0.0));
#endif
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)",
            R"(
in vec4 vFront;
#ifdef TWO_SIDED
in vec3 vBack;
#endif
in float vDepth;
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, 1 / (end - start), on (1) or off (0)
uniform float uOutAlpha;    // < 0: the colour's alpha (blending); else this value
layout(location = 0) out vec4 FragColor;
void main() {
#ifdef TWO_SIDED
    vec3 rgb = gl_FrontFacing ? vFront.rgb : vBack;
#else
    vec3 rgb = vFront.rgb;
#endif
    float fog = uFog.z * clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
    FragColor = vec4(mix(rgb, uFogColor, fog), uOutAlpha < 0.0 ? vFront.a : uOutAlpha);
}
)",
            twoSided ? "#define TWO_SIDED 1\n" : ""};
}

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
void main() { FragColor = vec4(uColor.rgb, 1.0); }
)",
            ""};
}

ShaderProgramSource MakeShadow() {
    // One instance per blob: the disc's placement, and its strength in the colour's alpha.
    return {"shadow", std::string(MeshInputs) + R"(
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aPosition.xz * 2.0;
    vStrength = iColor.a;
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)",
            R"(
in vec2 vLocal;
in float vStrength;
layout(location = 0) out vec4 FragColor;
void main() {
    float r = length(vLocal);
    float a = vStrength * (1.0 - smoothstep(0.35, 1.0, r));
    FragColor = vec4(0.0, 0.0, 0.0, a);
}
)",
            ""};
}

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
void main() {
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 c = ivec2(cell % uCells, cell / uCells) + corners[gl_VertexID % 6];
    vec2 p = vec2(c) / float(uCells) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vColor = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.45, dir.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)",
            R"(
in vec3 vColor;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = vec4(vColor, 1.0); }
)",
            ""};
}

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

}  // namespace

std::string ShaderSources::Prelude(ShaderApi api) {
    if (api == ShaderApi::Es30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

const ShaderProgramSource& ShaderSources::Lit() {
    static const ShaderProgramSource s = MakeLit(false);
    return s;
}
const ShaderProgramSource& ShaderSources::LitTwoSided() {
    static const ShaderProgramSource s = MakeLit(true);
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

const ShaderProgramSource& ShaderSources::Flat() {
    static const ShaderProgramSource s = MakeFlat();
    return s;
}

std::vector<const ShaderProgramSource*> ShaderSources::All() {
    return {&Lit(), &LitTwoSided(), &Outline(), &Shadow(), &Sky(), &Flat()};
}

}  // namespace engine
