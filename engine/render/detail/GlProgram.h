/*
 * Wraps one GL program id and sets uniforms by name or by location. Build has to succeed before
 * Use, and IsValid tells whether an id is held. The name overloads resolve the name through
 * Location and pass the result to the static overloads.
 */
#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/ShaderSources.h"

namespace engine {

// A linked shader program (needs a current GL context).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool Build(ShaderApi api, const ShaderProgramSource& source, std::string& error);
    void Release();
    bool IsValid() const { return _id != 0; }
    void Use() const;

    int Location(const char* name);
    void Set(const char* name, float v) { Set(Location(name), v); }
    void Set(const char* name, const Vector2& v) { Set(Location(name), v); }
    void Set(const char* name, const Vector3& v) { Set(Location(name), v); }
    void Set(const char* name, const Vector4& v) { Set(Location(name), v); }
    void Set(const char* name, const Matrix4x4& m) { Set(Location(name), m); }
    void Set(const char* name, const glm::mat3& m) { Set(Location(name), m); }
    // Static, so these know no program id: the value goes to whichever program is in use, and Use
    // has to come first.
    static void Set(int location, float v);
    static void Set(int location, const Vector2& v);
    static void Set(int location, const Vector3& v);
    static void Set(int location, const Vector4& v);
    static void Set(int location, const Matrix4x4& m);
    static void Set(int location, const glm::mat3& m);

private:
    unsigned _id = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
