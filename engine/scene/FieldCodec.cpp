#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void ThrowFieldType(std::string_view expected, const nlohmann::json& got) {
    throw FieldError("expected " + std::string(expected) + ", found " + std::string(got.type_name()) + " " +
                     JsonPreview(got));
}

float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) ThrowFieldType("a number", j);
    const double d = j.get<double>();
    // Compared as a double, before the cast, because casting a value past float's range is
    // undefined. 1e39 throws, while 3e38 passes. The negated test also catches NaN, for which
    // every such comparison is false.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) throw FieldError("number past a float's range");
    return static_cast<float>(d);
}

bool IsNull(const nlohmann::json& j) {
    return j.is_null();
}

void SaveNull(nlohmann::json& out) {
    out = nullptr;
}

std::size_t ArrayLength(const nlohmann::json& j, std::string_view expected) {
    if (!j.is_array()) ThrowFieldType(expected, j);
    return j.size();
}

const nlohmann::json& ArrayElement(const nlohmann::json& j, std::size_t i) {
    return j[i];
}

void SaveArray(nlohmann::json& out) {
    out = nlohmann::json::array();
}

nlohmann::json& AppendNull(nlohmann::json& array) {
    return array.emplace_back();
}

void FieldCodec<int>::Load(int& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_number_integer()) ThrowFieldType("an integer", j);
    // Unsigned first: past 2^63 a signed read would wrap round to a small number.
    const bool tooLarge = j.is_number_unsigned() && j.get<std::uint64_t>() > std::numeric_limits<int>::max();
    const auto x = tooLarge ? 0 : j.get<std::int64_t>();
    if (tooLarge || x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        throw FieldError("integer out of the 32-bit range");
    v = static_cast<int>(x);
}

void FieldCodec<int>::Save(const int& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<float>::Load(float& v, const nlohmann::json& j, LoadContext&) {
    v = ReadFloat(j);
}

void FieldCodec<float>::Save(const float& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<bool>::Load(bool& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_boolean()) ThrowFieldType("true or false", j);
    v = j.get<bool>();
}

void FieldCodec<bool>::Save(const bool& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<std::string>::Load(std::string& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string()) ThrowFieldType("a string", j);
    v = j.get<std::string>();
}

void FieldCodec<std::string>::Save(const std::string& v, nlohmann::json& out) {
    out = v;
}

// Writes into out as it goes, so a bad third number throws with the first two already stored. out
// must have room for N floats in a row.
template <int N>
static void ReadFloats(float* out, const nlohmann::json& j, std::string_view what) {
    if (!j.is_array() || j.size() != N) ThrowFieldType(what, j);
    for (int i = 0; i < N; ++i) out[i] = ReadFloat(j[static_cast<std::size_t>(i)]);
}

void FieldCodec<Color>::Load(Color& v, const nlohmann::json& j, LoadContext&) {
    // Three numbers get an alpha of 1, so [1, 0.5, 0] loads as {1, 0.5, 0, 1}. Every other shape
    // falls through to the four-number read, whose error message names both forms.
    if (j.is_array() && j.size() == 3) {
        float c[3];
        ReadFloats<3>(c, j, "[r, g, b] or [r, g, b, a]");
        v = {c[0], c[1], c[2], 1.0f};
        return;
    }
    float c[4];
    ReadFloats<4>(c, j, "[r, g, b] or [r, g, b, a]");
    v = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Color>::Save(const Color& v, nlohmann::json& out) {
    out = {v.r, v.g, v.b, v.a};
}

void FieldCodec<Vec2>::Load(Vec2& v, const nlohmann::json& j, LoadContext&) {
    ReadFloats<2>(&v.x, j, "[x, y]");
}

void FieldCodec<Vec2>::Save(const Vec2& v, nlohmann::json& out) {
    out = {v.x, v.y};
}

void FieldCodec<Vec3>::Load(Vec3& v, const nlohmann::json& j, LoadContext&) {
    ReadFloats<3>(&v.x, j, "[x, y, z]");
}

void FieldCodec<Vec3>::Save(const Vec3& v, nlohmann::json& out) {
    out = {v.x, v.y, v.z};
}

// Without this, a misspelt "component" key would be ignored and the reference would quietly load
// as if no component had been named.
static void CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (auto a : allowed) ok = ok || key == a;
        if (!ok) throw FieldError("unknown key \"" + ShownName(key) + "\" in a reference");
    }
}

GameObject* ResolveRef(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ref") || !j.at("ref").is_string())
        ThrowFieldType("a reference {\"ref\": \"Path/To/Object\"} or null", j);
    CheckKeys(j, {"ref", "component"});
    return &ctx.ResolveObject(j.at("ref").get<std::string>());
}

Component* NamedComponent(const GameObject& o, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.contains("component")) return nullptr;
    if (!j.at("component").is_string()) ThrowFieldType("a component type name", j.at("component"));
    const std::string type = j.at("component").get<std::string>();
    // GetComponent returns null both for an unregistered type and for an object lacking the
    // component, so the name is looked up first to give each case its own message.
    if (!ctx.Types().Find(type))
        throw FieldError("unknown component type '" + ShownName(type) + "' in a reference");
    Component* c = o.GetComponent(type);
    if (!c) throw FieldError("object '" + o.Path() + "' has no " + type);
    return c;
}

void SaveObjectRef(const GameObject* o, nlohmann::json& out) {
    out = o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
}

void SaveComponentRef(const Component* c, nlohmann::json& out) {
    out = c ? nlohmann::json{{"path", c->gameObject().Path()}, {"component", c->TypeName()}}
            : nlohmann::json(nullptr);
}

std::string ReadAssetPath(const nlohmann::json& j, std::string_view key) {
    const std::string k(key);
    // The size test refuses extra keys. Null is refused here too, although the message offers it:
    // the loaders handle null before they call this.
    if (!j.is_object() || j.size() != 1 || !j.contains(k) || !j.at(k).is_string())
        ThrowFieldType("{\"" + k + "\": \"path\"} or null", j);
    return j.at(k).get<std::string>();
}

void AssetTraits<Texture>::Describe(const Texture& t, nlohmann::json& out) {
    out = {{"name", t.Name()}, {"width", t.Width()}, {"height", t.Height()}};
}

void FieldCodec<std::shared_ptr<const Prefab>>::Load(std::shared_ptr<const Prefab>& v,
                                                     const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    v = ctx.LoadTemplate(ReadAssetPath(j, "template"));
}

void FieldCodec<std::shared_ptr<const Prefab>>::Save(const std::shared_ptr<const Prefab>& v,
                                                     nlohmann::json& out) {
    out = v ? nlohmann::json{{"template", v->file}} : nlohmann::json(nullptr);
}

}  // namespace engine
