/*
 * Builds a GL program from a vertex and a fragment source and remembers its uniform locations by
 * name. Build drops the previous program first, so after a failure the object holds none and the
 * error names the program and the stage. The Set overloads write to whichever program is current,
 * so Use has to come before them.
 */
#include "engine/render/detail/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and may be 0, so at least one byte is kept. Returning
    // through c_str() cuts the text at that null.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (_id) glDeleteProgram(_id);
    _id = 0;
    // Locations belong to one linked program, so they must not outlive it.
    _locations.clear();
}

bool GlProgram::Build(ShaderApi api, const ShaderProgramSource& source, std::string& error) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSources::Build(api, source.Vertex, source.Defines), error);
    if (!vs) {
        error = source.Name + " " + error;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderSources::Build(api, source.Fragment, source.Defines), error);
    if (!fs) {
        // The vertex shader is already compiled here and would leak without this.
        glDeleteShader(vs);
        error = source.Name + " " + error;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so both can
    // be given up before the link result is known.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = source.Name + " link: " + log.c_str();
        glDeleteProgram(program);
        return false;
    }
    _id = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int location = glGetUniformLocation(_id, name);
    // A name the program lacks gives -1, which is cached as well; glUniform calls silently ignore
    // that location.
    _locations.emplace(name, location);
    return location;
}

void GlProgram::Set(int location, float v) { glUniform1f(location, v); }
void GlProgram::Set(int location, const Vector2& v) { glUniform2fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, const Vector3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, const Vector4& v) { glUniform4fv(location, 1, glm::value_ptr(v)); }
// GL_FALSE means no transposing: glm already stores matrices by column, as GL expects.
void GlProgram::Set(int location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(int location, const glm::mat3& m) { glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
