/*
 * Defines the values an operation can take and ties each C++ parameter type to its kind. ArgTraits
 * gives the kind to declare and the way to unpack a stored value.
 */
#pragma once
// Arguments of operations that event lists and scripted input call.
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

class LoadContext;

// Enumerators and variant alternatives pair up in the same order. A new kind also needs its case
// in ToString and ParseArg and its own ArgTraits.
enum class ArgKind { Int, Float, String, Bool, Object };
using ArgValue = std::variant<int, float, std::string, bool, Ref<GameObject>>;

std::string_view ToString(ArgKind kind);
// Reads one argument of the given kind; an object argument is {"ref": path} or null. Throws FieldError.
ArgValue ParseArg(ArgKind kind, const nlohmann::json& j, LoadContext& ctx);
nlohmann::json ArgToJson(const ArgValue& v);

// Left undefined, so an unsupported parameter type fails to compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kKind = ArgKind::Int;
    // std::get does not convert: a value holding a float throws std::bad_variant_access here.
    static int From(const ArgValue& v) { return std::get<int>(v); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kKind = ArgKind::Float;
    static float From(const ArgValue& v) { return std::get<float>(v); }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kKind = ArgKind::Bool;
    static bool From(const ArgValue& v) { return std::get<bool>(v); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kKind = ArgKind::String;
    // The reference points into the ArgValue and is valid only while that value lives unchanged.
    static const std::string& From(const ArgValue& v) { return std::get<std::string>(v); }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static GameObject* From(const ArgValue& v) { return std::get<Ref<GameObject>>(v).get(); }
};

// Strips const and references first, so a const std::string& parameter finds
// ArgTraits<std::string>.
template <class A>
using ArgOf = ArgTraits<std::remove_cvref_t<A>>;

}  // namespace engine
