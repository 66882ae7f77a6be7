#include "engine/scene/Args.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string_view ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

ArgValue ParseArg(ArgKind kind, const nlohmann::json& j, LoadContext& ctx) {
    switch (kind) {
        case ArgKind::Int: {
            int v = 0;
            FieldCodec<int>::Load(v, j, ctx);
            return v;
        }
        case ArgKind::Float: return ReadFloat(j);
        case ArgKind::String: {
            std::string v;
            FieldCodec<std::string>::Load(v, j, ctx);
            return v;
        }
        case ArgKind::Bool: {
            bool v = false;
            FieldCodec<bool>::Load(v, j, ctx);
            return v;
        }
        case ArgKind::Object: return Ref<GameObject>(ResolveRef(j, ctx));
    }
    throw FieldError("unknown argument kind");
}

nlohmann::json ArgToJson(const ArgValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, Ref<GameObject>>) {
                nlohmann::json path;
                SaveObjectRef(x.get(), path);
                return path;
            } else {
                return x;
            }
        },
        v);
}

}  // namespace engine
