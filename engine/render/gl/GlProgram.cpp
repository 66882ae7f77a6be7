#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/gl/RenderError.h"

namespace engine::gl {

static std::string Header() {
    return IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

static GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = Header() + std::string(body);
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char keeps the log a valid, empty string when the driver reports length
    // 0.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw RenderError("shader '" + std::string(name) + "' (" +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") does not compile: " + log.data());
}

Program::Program(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    // A constructor that throws never runs its destructor, so the vertex shader has to be freed
    // here.
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them now and frees them when the program
    // goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw RenderError("shader '" + std::string(name) + "' does not link: " + log);
}

Program::~Program() {
    glDeleteProgram(id_);
}

// A name the program lacks is cached as -1 too, and GL silently ignores writes to that location.
GLint Program::Uniform(const char* name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

void Program::Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::Set(const char* name, const Vec4& v) {
    glUniform4f(Uniform(name), v.x, v.y, v.z, v.w);
}
void Program::Set(const char* name, const Vec3& v) {
    glUniform3f(Uniform(name), v.x, v.y, v.z);
}
void Program::Set(const char* name, const Vec2& v) {
    glUniform2f(Uniform(name), v.x, v.y);
}
void Program::Set(const char* name, int v) {
    glUniform1i(Uniform(name), v);
}
void Program::Set(const char* name, const Vec2* values, int count) {
    glUniform2fv(Uniform(name), count, glm::value_ptr(values[0]));
}
void Program::Set(const char* name, const Vec3* values, int count) {
    glUniform3fv(Uniform(name), count, glm::value_ptr(values[0]));
}

}  // namespace engine::gl
