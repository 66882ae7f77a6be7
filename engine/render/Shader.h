#pragma once
// A shader as content names it. The backend owns the GPU programs; this is only which program a material
// draws with. Kinds:
//   Lit      texture x colour, lit by one directional light and ambient (the default)
//   Unlit    texture x colour
//   FourTap  post-processing: combines four samples of a source (see Graphics::BlitMultiTap); `combine`
//            is a GLSL ES 3.0 expression over vec4 t0..t3, empty for the equal-weight mean
// Shader files (JSON): {"kind": "lit" | "unlit" | "fourTap", "combine": "..."}.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, FourTap };

struct Shader {
    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    std::string combine;

    static std::shared_ptr<Shader> Builtin(ShaderKind kind);
};

// "lit", "unlit", "fourTap" (also the names "Lit", "Unlit", "FourTap"); throws std::invalid_argument.
ShaderKind ParseShaderKind(std::string_view text);
std::string_view ToString(ShaderKind kind);

template <>
struct AssetTraits<Shader> {
    static constexpr std::string_view kName = "Shader";
    static void Describe(const Shader& s, nlohmann::json& out);
};

}  // namespace engine
