#pragma once
// How each kind of scene-set field reads from scene JSON and shows in the run report.
//   int, float, bool, string         JSON number / boolean / string
//   Color                            [r, g, b] or [r, g, b, a], floats 0..1
//   Vec2, Vec3                       [x, y] / [x, y, z]
//   enumerations                     their integer value
//   Ref<GameObject>                  {"ref": "Path/To/Object"} or null; report: the path or null
//   Ref<SomeComponent>               {"ref": path, "component": "Type"} (component optional)
//   std::shared_ptr<const Prefab>    {"template": "templates/X.json"} or null
//   std::shared_ptr<Asset>           {"asset": "textures/x.png"} or null (Texture, Mesh, AudioClip, ...)
//   std::vector<V>                   a JSON array of V
//   EventList                        an array of {"target", "component", "call", "args"}
// A wrong shape throws FieldError with a message that says what was expected.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Component;
class Texture;
struct Prefab;
class AssetCache;

// Helpers shared by the codecs.
[[noreturn]] void ThrowFieldType(std::string_view expected, const nlohmann::json& got);
// A number within a float's range; throws FieldError.
float ReadFloat(const nlohmann::json& j);
// {"ref": path} or {"ref": path, "component": type}; null JSON gives nullptr.
GameObject* ResolveRef(const nlohmann::json& j, LoadContext& ctx);
// The component named by "component" of a reference (nullptr when the key is absent); throws FieldError
// when the object has no component of that registered type.
Component* NamedComponent(const GameObject& o, const nlohmann::json& j, LoadContext& ctx);
nlohmann::json SaveObjectRef(const GameObject* o);
nlohmann::json SaveComponentRef(const Component* c);
std::string ReadAssetPath(const nlohmann::json& j, std::string_view key);  // {"asset": path}

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static constexpr std::string_view TypeName() { return "int"; }
    static void Load(int& v, const nlohmann::json& j, LoadContext&) {
        if (!j.is_number_integer()) ThrowFieldType("an integer", j);
        // Unsigned first: past 2^63 a signed read would wrap round to a small number.
        const bool tooLarge =
            j.is_number_unsigned() && j.get<std::uint64_t>() > std::numeric_limits<int>::max();
        const auto x = tooLarge ? 0 : j.get<std::int64_t>();
        if (tooLarge || x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            throw FieldError("integer out of the 32-bit range");
        v = static_cast<int>(x);
    }
    static nlohmann::json Save(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static constexpr std::string_view TypeName() { return "float"; }
    static void Load(float& v, const nlohmann::json& j, LoadContext&) { v = ReadFloat(j); }
    static nlohmann::json Save(const float& v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static constexpr std::string_view TypeName() { return "bool"; }
    static void Load(bool& v, const nlohmann::json& j, LoadContext&) {
        if (!j.is_boolean()) ThrowFieldType("true or false", j);
        v = j.get<bool>();
    }
    static nlohmann::json Save(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr std::string_view TypeName() { return "string"; }
    static void Load(std::string& v, const nlohmann::json& j, LoadContext&) {
        if (!j.is_string()) ThrowFieldType("a string", j);
        v = j.get<std::string>();
    }
    static nlohmann::json Save(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Color> {
    static constexpr std::string_view TypeName() { return "Color"; }
    static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr std::string_view TypeName() { return "Vec2"; }
    static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr std::string_view TypeName() { return "Vec3"; }
    static void Load(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr std::string_view TypeName() { return "enum"; }
    static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
        int x = 0;
        FieldCodec<int>::Load(x, j, ctx);
        v = static_cast<E>(x);
    }
    static nlohmann::json Save(const E& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr std::string_view TypeName() { return "ref<GameObject>"; }
    static void Load(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx) { v = ResolveRef(j, ctx); }
    static nlohmann::json Save(const Ref<GameObject>& v) { return SaveObjectRef(v.get()); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr std::string_view TypeName() { return "ref<Component>"; }
    static void Load(Ref<C>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const Ref<C>& v) { return SaveComponentRef(v.get()); }
};

// Asset types name themselves and describe themselves for the report through AssetTraits.
template <class A>
struct AssetTraits;

template <>
struct AssetTraits<Texture> {
    static constexpr std::string_view kName = "Texture";
    static nlohmann::json Describe(const Texture& t);
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kName)>> {
    static constexpr std::string_view TypeName() { return AssetTraits<A>::kName; }
    static void Load(std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const std::shared_ptr<A>& v) {
        return v ? AssetTraits<A>::Describe(*v) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldCodec<std::shared_ptr<const Prefab>> {
    static constexpr std::string_view TypeName() { return "template"; }
    static void Load(std::shared_ptr<const Prefab>& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const std::shared_ptr<const Prefab>& v);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr std::string_view TypeName() { return "list"; }
    static void Load(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ThrowFieldType("an array", j);
        std::vector<V> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::Load(out[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static nlohmann::json Save(const std::vector<V>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& x : v) a.push_back(FieldCodec<V>::Save(x));
        return a;
    }
};

}  // namespace engine

#include "engine/scene/AssetCache.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class C>
void FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Load(Ref<C>& v, const nlohmann::json& j,
                                                                                 LoadContext& ctx) {
    GameObject* o = ResolveRef(j, ctx);
    if (!o) {
        v = nullptr;
        return;
    }
    Component* named = NamedComponent(*o, j, ctx);
    C* typed = named ? dynamic_cast<C*>(named) : o->template GetComponent<C>();
    if (!typed) throw FieldError("object '" + o->Path() + "' has no component of the field's type");
    v = typed;
}

template <class A>
void FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kName)>>::Load(std::shared_ptr<A>& v,
                                                                                        const nlohmann::json& j,
                                                                                        LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    v = ctx.Assets().template Load<A>(ReadAssetPath(j, "asset"));
}

}  // namespace engine
