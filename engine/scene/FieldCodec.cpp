/*
 * Converts scene JSON into field values, and references, textures and templates back into JSON for
 * the report. The float-based codecs all read through ReadFloat, and a wrong shape goes to
 * ThrowFieldType, which quotes the offending JSON. For a component reference, ResolveRef finds the
 * object and refuses stray keys, then NamedComponent picks the component. It must run in that
 * order, because NamedComponent assumes an object whose keys were already checked.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>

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

void FieldCodec<Vec2>::Load(Vec2& v, const nlohmann::json& j, LoadContext&) {
    ReadFloats<2>(&v.x, j, "[x, y]");
}

void FieldCodec<Vec3>::Load(Vec3& v, const nlohmann::json& j, LoadContext&) {
    ReadFloats<3>(&v.x, j, "[x, y, z]");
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

nlohmann::json SaveObjectRef(const GameObject* o) {
    return o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
}

nlohmann::json SaveComponentRef(const Component* c) {
    if (!c) return nullptr;
    // The key here is "path", not the "ref" that ResolveRef requires, so this report form does not
    // load back as a reference.
    return {{"path", c->gameObject().Path()}, {"component", c->TypeName()}};
}

std::string ReadAssetPath(const nlohmann::json& j, std::string_view key) {
    const std::string k(key);
    // The size test refuses extra keys. Null is refused here too, although the message offers it:
    // the loaders handle null before they call this.
    if (!j.is_object() || j.size() != 1 || !j.contains(k) || !j.at(k).is_string())
        ThrowFieldType("{\"" + k + "\": \"path\"} or null", j);
    return j.at(k).get<std::string>();
}

nlohmann::json AssetTraits<Texture>::Describe(const Texture& t) {
    return {{"name", t.Name()}, {"width", t.Width()}, {"height", t.Height()}};
}

void FieldCodec<std::shared_ptr<const Prefab>>::Load(std::shared_ptr<const Prefab>& v,
                                                     const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    v = ctx.LoadTemplate(ReadAssetPath(j, "template"));
}

nlohmann::json FieldCodec<std::shared_ptr<const Prefab>>::Save(const std::shared_ptr<const Prefab>& v) {
    return v ? nlohmann::json{{"template", v->file}} : nlohmann::json(nullptr);
}

}  // namespace engine
