/*
 * Holds the GLSL for geometry and for full-screen passes. The mesh vertex stage feeds the lit or
 * the unlit fragment stage, the colour pair serves vertices that carry their own colour, and the
 * blit stage feeds the copy or the four-tap fragment stage. Stages meet by the names of their out
 * and in variables, so a rename must be made on both sides.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

// The uv transform lets instances of one mesh show different parts of a texture: scale 0.5 with
// offset 0.5 maps uv 0..1 to 0.5..1.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvTransform;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = mat3(model) * aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// uLightDir is the way the light travels, hence the minus sign, and must have unit length because
// only the normal is normalised here. A zero normal takes the full light instead of dividing by
// zero. Lighting leaves alpha alone.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * vColor;
    float len = length(vNormal);
    float diffuse = len > 0.0 ? max(dot(vNormal / len, -uLightDir), 0.0) : 1.0;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

const char* const kUnlitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kColorFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// Needs a draw of three vertices: ids 0, 1, 2 give uv (0,0), (2,0), (0,2) and positions (-1,-1),
// (3,-1), (-1,3), one triangle that covers the screen with uv 0..1 on its visible part.
const char* const kBlitVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = texture(uSource, vUv);
}
)";

// The text is pasted into a return statement, so it must be one GLSL expression of type vec4; a
// mistake in it shows only when the shader is compiled.
std::string FourTapFragment(std::string_view combine) {
    const std::string expr = combine.empty() ? "(t0 + t1 + t2 + t3) * 0.25" : std::string(combine);
    return R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec2 uOffsets[4];
out vec4 fragColor;
vec4 Combine(vec4 t0, vec4 t1, vec4 t2, vec4 t3) {
    return )" +
           expr + R"(;
}
void main() {
    vec4 t0 = texture(uSource, vUv + uOffsets[0] * uTexel);
    vec4 t1 = texture(uSource, vUv + uOffsets[1] * uTexel);
    vec4 t2 = texture(uSource, vUv + uOffsets[2] * uTexel);
    vec4 t3 = texture(uSource, vUv + uOffsets[3] * uTexel);
    fragColor = Combine(t0, t1, t2, t3);
}
)";
}

}  // namespace engine::gl
