#include "engine/render/Material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    // Present from the start, so HasProperty reports "_Color" before it is ever set.
    colors_.emplace_back(std::string(kColorProperty), Color::White());
}

// A template on the list, so that const getters and modifying setters share one search; end()
// means not found.
template <class V>
static auto FindProperty(V& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == property; });
}

Color Material::GetColor(std::string_view property) const {
    const auto it = FindProperty(colors_, property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) {
    const auto it = FindProperty(colors_, property);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace_back(std::string(property), c);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto it = FindProperty(textures_, property);
    return it == textures_.end() ? nullptr : it->second;
}

// Setting null keeps the entry: HasProperty is then true although GetTexture returns null.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
    const auto it = FindProperty(textures_, property);
    if (it != textures_.end())
        it->second = std::move(t);
    else
        textures_.emplace_back(std::string(property), std::move(t));
}

bool Material::HasProperty(std::string_view property) const {
    return FindProperty(colors_, property) != colors_.end() ||
           FindProperty(textures_, property) != textures_.end();
}

void AssetTraits<Material>::Describe(const Material& m, nlohmann::json& out) {
    const Color c = m.GetColor();
    const auto tex = m.MainTexture();
    out = {{"name", m.Name()},
           {"color", {c.r, c.g, c.b, c.a}},
           {"mainTexture", tex ? nlohmann::json(tex->Name()) : nlohmann::json(nullptr)}};
}

}  // namespace engine
