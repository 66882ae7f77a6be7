#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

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
    // The cofactor matrix is the inverse transpose times the determinant: it keeps normals square to
    // their surface under a stretching scale, and the determinant's sign keeps them outward under a mirror.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2])));
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Texels hold sRGB values: each is decoded to linear light, lit there (the instance colour comes
// linear already, decoded once per draw on the CPU), and the sum is encoded back to sRGB for the 8-bit
// picture, once. The exact sRGB curve both ways, so a surface lit by exactly 1 shows its texel's value.
// One program per number of lights, so that the loop is unrolled and a one-light scene pays for one.
static std::string TexelDefinition(bool textured) {
    return textured ? "#define TEXEL texture(uTex, vUv)\n" : "#define TEXEL vec4(1.0)\n";
}

std::string LitFragment(int lights, bool textured) {
    return TexelDefinition(textured) + "#define LIGHTS " + std::to_string(lights) + R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir[LIGHTS];
uniform vec3 uLightColor[LIGHTS];
uniform vec3 uAmbient;
out vec4 fragColor;
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
    vec4 texel = TEXEL;
    float len = length(vNormal);
    vec3 n = vNormal / max(len, 1e-20);
    vec3 light = uAmbient;
    for (int i = 0; i < LIGHTS; ++i)
        light += uLightColor[i] * (len > 0.0 ? max(dot(n, -uLightDir[i]), 0.0) : 1.0);
    fragColor = vec4(ToSrgb(ToLinear(texel.rgb) * vColor.rgb * light), texel.a * vColor.a);
}
)";
}

std::string UnlitFragment(bool textured) {
    return TexelDefinition(textured) + R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = TEXEL * vColor;
}
)";
}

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
