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
//
// A codec is a specialization FieldCodec<V> with
//   static constexpr std::string_view TypeName();
//   static void Load(V& v, const nlohmann::json& j, LoadContext& ctx);   throws FieldError
//   static void Save(const V& v, nlohmann::json& out);                   sets `out` to the report's value
// JSON passes only by reference, so that the sources which register fields need no more of the JSON
// library than <nlohmann/json_fwd.hpp>: a codec that reads or builds JSON does so in a .cpp, or through the
// helpers below.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
bool IsNull(const nlohmann::json& j);
void SaveNull(nlohmann::json& out);
// The length of an array; throws FieldError saying that `expected` was expected when `j` is not one.
std::size_t ArrayLength(const nlohmann::json& j, std::string_view expected);
// Element `i` of an array, i < its length.
const nlohmann::json& ArrayElement(const nlohmann::json& j, std::size_t i);
// Makes `out` an empty array; AppendNull adds a null element to it and returns that element.
void SaveArray(nlohmann::json& out);
nlohmann::json& AppendNull(nlohmann::json& array);
// {"ref": path} or {"ref": path, "component": type}; null JSON gives nullptr.
GameObject* ResolveRef(const nlohmann::json& j, LoadContext& ctx);
// The component named by "component" of a reference (nullptr when the key is absent); throws FieldError
// when the object has no component of that registered type.
Component* NamedComponent(const GameObject& o, const nlohmann::json& j, LoadContext& ctx);
void SaveObjectRef(const GameObject* o, nlohmann::json& out);
void SaveComponentRef(const Component* c, nlohmann::json& out);
std::string ReadAssetPath(const nlohmann::json& j, std::string_view key);  // {"asset": path}

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static constexpr std::string_view TypeName() { return "int"; }
    static void Load(int& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const int& v, nlohmann::json& out);
};

template <>
struct FieldCodec<float> {
    static constexpr std::string_view TypeName() { return "float"; }
    static void Load(float& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const float& v, nlohmann::json& out);
};

template <>
struct FieldCodec<bool> {
    static constexpr std::string_view TypeName() { return "bool"; }
    static void Load(bool& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const bool& v, nlohmann::json& out);
};

template <>
struct FieldCodec<std::string> {
    static constexpr std::string_view TypeName() { return "string"; }
    static void Load(std::string& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const std::string& v, nlohmann::json& out);
};

template <>
struct FieldCodec<Color> {
    static constexpr std::string_view TypeName() { return "Color"; }
    static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const Color& v, nlohmann::json& out);
};

template <>
struct FieldCodec<Vec2> {
    static constexpr std::string_view TypeName() { return "Vec2"; }
    static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const Vec2& v, nlohmann::json& out);
};

template <>
struct FieldCodec<Vec3> {
    static constexpr std::string_view TypeName() { return "Vec3"; }
    static void Load(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const Vec3& v, nlohmann::json& out);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr std::string_view TypeName() { return "enum"; }
    static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
        int x = 0;
        FieldCodec<int>::Load(x, j, ctx);
        v = static_cast<E>(x);
    }
    static void Save(const E& v, nlohmann::json& out) { FieldCodec<int>::Save(static_cast<int>(v), out); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr std::string_view TypeName() { return "ref<GameObject>"; }
    static void Load(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx) {
        v = ResolveRef(j, ctx);
    }
    static void Save(const Ref<GameObject>& v, nlohmann::json& out) { SaveObjectRef(v.get(), out); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr std::string_view TypeName() { return "ref<Component>"; }
    static void Load(Ref<C>& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const Ref<C>& v, nlohmann::json& out) { SaveComponentRef(v.get(), out); }
};

// Asset types name themselves and describe themselves for the report through AssetTraits:
//   static constexpr std::string_view kName;
//   static void Describe(const A& a, nlohmann::json& out);
template <class A>
struct AssetTraits;

template <>
struct AssetTraits<Texture> {
    static constexpr std::string_view kName = "Texture";
    static void Describe(const Texture& t, nlohmann::json& out);
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kName)>> {
    static constexpr std::string_view TypeName() { return AssetTraits<A>::kName; }
    static void Load(std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<A>& v, nlohmann::json& out) {
        if (v)
            AssetTraits<A>::Describe(*v, out);
        else
            SaveNull(out);
    }
};

template <>
struct FieldCodec<std::shared_ptr<const Prefab>> {
    static constexpr std::string_view TypeName() { return "template"; }
    static void Load(std::shared_ptr<const Prefab>& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<const Prefab>& v, nlohmann::json& out);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr std::string_view TypeName() { return "list"; }
    static void Load(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
        std::vector<V> out(ArrayLength(j, "an array"));
        for (std::size_t i = 0; i < out.size(); ++i) {
            try {
                FieldCodec<V>::Load(out[i], ArrayElement(j, i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static void Save(const std::vector<V>& v, nlohmann::json& out) {
        SaveArray(out);
        for (const auto& x : v) FieldCodec<V>::Save(x, AppendNull(out));
    }
};

}  // namespace engine

#include "engine/scene/AssetCache.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class C>
void FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Load(Ref<C>& v,
                                                                                 const nlohmann::json& j,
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
void FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kName)>>::Load(
    std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (IsNull(j)) {
        v = nullptr;
        return;
    }
    v = ctx.Assets().template Load<A>(ReadAssetPath(j, "asset"));
}

}  // namespace engine
