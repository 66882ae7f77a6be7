#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::shared_ptr<Shader> Shader::Builtin(ShaderKind kind) {
    auto s = std::make_shared<Shader>();
    s->kind = kind;
    s->name = std::string(ToString(kind));
    return s;
}

ShaderKind ParseShaderKind(std::string_view text) {
    // Just these two spellings match; "LIT" falls through to the throw.
    if (text == "lit" || text == "Lit") return ShaderKind::Lit;
    if (text == "unlit" || text == "Unlit") return ShaderKind::Unlit;
    if (text == "fourTap" || text == "FourTap") return ShaderKind::FourTap;
    throw std::invalid_argument("unknown shader kind '" + std::string(text) + "' (lit, unlit or fourTap)");
}

std::string_view ToString(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "Lit";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::FourTap:
            return "FourTap";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Lit";
}

void AssetTraits<Shader>::Describe(const Shader& s, nlohmann::json& out) {
    out = {{"name", s.name}, {"kind", ToString(s.kind)}};
}

}  // namespace engine
