#pragma once
#include <string>
#include <vector>

#include "engine/render/SurfacePattern.h"

namespace engine {

// Which GL dialect a shader is built for. The bodies are written in the common subset of
// GLSL 3.30 and GLSL ES 3.00; only the prelude differs.
enum class ShaderApi { Gl33,
                       Es30 };

struct ShaderProgramSource {
    std::string Name;
    std::string Vertex;    // body, without #version
    std::string Fragment;  // body, without #version
    std::string Defines;   // lines placed after the prelude (variants of one source)
};

class ShaderSources {
public:
    static std::string Prelude(ShaderApi api);
    static std::string Build(ShaderApi api, const std::string& body, const std::string& defines = "") {
        return Prelude(api) + defines + body;
    }

    static const ShaderProgramSource& Lit();                               // sun, sky light, rim, fog
    static const ShaderProgramSource& LitPattern(SurfacePattern pattern);  // Lit with a surface pattern
    static const ShaderProgramSource& LitTwoSided();                       // the same, lighting both faces (planes, quads)
    static const ShaderProgramSource& Outline();                           // mesh grown along its outline directions
    static const ShaderProgramSource& Shadow();                            // soft disc or box, strength in alpha
    static const ShaderProgramSource& Sky();                               // horizon-to-zenith gradient behind everything
    static const ShaderProgramSource& Flat();                              // one colour, world space (debug drawing)
    static const ShaderProgramSource& Upscale();                           // a texture stretched over the viewport
    static constexpr int SkyCells = 12;                                    // the sky is drawn as a SkyCells x SkyCells grid
    static constexpr int SkyVertexCount = SkyCells * SkyCells * 6;
    static std::vector<const ShaderProgramSource*> All();
};

}  // namespace engine
