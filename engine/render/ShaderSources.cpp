#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Attribute slots shared by every mesh program.
constexpr const char* MeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
)";

// A triangle that covers the screen, from gl_VertexID alone (no vertex buffer).
constexpr const char* FullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

ShaderProgramSource MakeLit() {
    return {"lit", std::string(MeshInputs) + R"(
// One instance per object: its model matrix and colour.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals like the inverse transpose does (up to scale) and stays
    // defined for objects flattened to zero thickness.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float mirrored = dot(m[0], cof[0]) < 0.0 ? -1.0 : 1.0;
    vWorldPos = world.xyz;
    vNormal = mirrored * (cof * aNormal);
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)",
            R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, 1 / (end - start), on (1) or off (0)
uniform float uOutAlpha;    // < 0: the colour's alpha (blending); else this value
layout(location = 0) out vec4 FragColor;
void main() {
    vec3 n = vNormal;
    float len = length(n);
    n = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 rgb = vColor.rgb * (uAmbient + uLightColor * diffuse);
    float dist = length(vWorldPos - uCameraPos);
    float fog = uFog.z * clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
    rgb = mix(rgb, uFogColor, fog);
    FragColor = vec4(rgb, uOutAlpha < 0.0 ? vColor.a : uOutAlpha);
}
)"};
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
)"};
}

ShaderProgramSource MakeShadow() {
    return {"shadow", std::string(MeshInputs) + R"(
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)",
            R"(
in vec2 vLocal;
uniform float uStrength;
layout(location = 0) out vec4 FragColor;
void main() {
    float r = length(vLocal);
    float a = uStrength * (1.0 - smoothstep(0.35, 1.0, r));
    FragColor = vec4(0.0, 0.0, 0.0, a);
}
)"};
}

ShaderProgramSource MakeSky() {
    return {"sky", FullScreenVertex, R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
layout(location = 0) out vec4 FragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = smoothstep(0.0, 0.45, dir.y);
    FragColor = vec4(mix(uHorizonColor, uSkyColor, t), 1.0);
}
)"};
}

}  // namespace

std::string ShaderSources::Prelude(ShaderApi api) {
    if (api == ShaderApi::Es30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

const ShaderProgramSource& ShaderSources::Lit() {
    static const ShaderProgramSource s = MakeLit();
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

std::vector<const ShaderProgramSource*> ShaderSources::All() { return {&Lit(), &Outline(), &Shadow(), &Sky()}; }

}  // namespace engine
