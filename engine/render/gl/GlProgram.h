#pragma once
// A linked GL program built from GLSL bodies that compile both as desktop GLSL 3.30 core and as GLSL ES
// 3.00 (the header line is chosen for the running context). Uniform locations are looked up once.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class Program {
public:
    // Throws RenderError with the compiler's log when a stage does not compile or link.
    Program(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    void Set(const char* name, const Mat4& m);
    void Set(const char* name, const Vec4& v);
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Vec2& v);
    void Set(const char* name, const Color& c) { Set(name, Vec4(c.r, c.g, c.b, c.a)); }
    void Set(const char* name, int v);
    void Set(const char* name, const Vec2* values, int count);
    void Set(const char* name, const Vec3* values, int count);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl
