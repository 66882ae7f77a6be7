#pragma once
// The GLSL bodies of the backend's programs (no #version line: Program adds the one the context takes).
// Every body is valid GLSL 3.30 core and GLSL ES 3.00.
#include <string>
#include <string_view>

namespace engine::gl {

// Meshes, sprites and world text, drawn instanced: attributes 0 position, 1 normal, 2 uv; per instance
// 4..7 the model matrix's columns, 8 colour, 9 uv scale (xy) and offset (zw).
extern const char* const kMeshVertex;
// Lit: uLightDir[n] / uLightColor[n] (directions of travel, linear colours) and
// uAmbient, all linear; the texture is sRGB, the instance colour linear (rgb; alpha as it is), the output
// sRGB. Unlit and the rest: sRGB in, sRGB out.
// The lit program for `lights` lights (1 or more). Untextured (`textured` false), a program reads no
// texture and takes the texel as opaque white, which is what the white pixel that stands for a missing
// texture gives: the same picture without a texture fetch per pixel.
std::string LitFragment(int lights, bool textured);
std::string UnlitFragment(bool textured);
// Coloured vertices (user interface, particles): attributes 0 position, 2 uv, 3 colour.
extern const char* const kColorVertex;
extern const char* const kColorFragment;
// Full-screen passes drawn from gl_VertexID alone.
extern const char* const kBlitVertex;
extern const char* const kCopyFragment;
// The four-tap pass around a combine expression over vec4 t0..t3; empty is the equal-weight mean.
std::string FourTapFragment(std::string_view combine);

}  // namespace engine::gl
