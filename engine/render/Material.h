#pragma once
// What a renderer draws with: a shader and named properties. Every material has the colour "_Color"
// (white unless set) and may have the main texture "_MainTex". Materials are shared by shared_ptr: the
// asset cache shares one material between every renderer and template that names its file, and a
// renderer makes its own copy on first access of material() (see Renderer.h).
// Material files (JSON), paths relative to the content root:
//   {"shader": "lit" | "unlit" | {"asset": "shaders/x.shader"}, "color": [r, g, b, a],
//    "mainTexture": "textures/x.png", "transparent": false, "doubleSided": false}
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

inline constexpr std::string_view kColorProperty = "_Color";
inline constexpr std::string_view kMainTextureProperty = "_MainTex";

class Material {
public:
    // A null shader draws lit.
    explicit Material(std::shared_ptr<const Shader> shader = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }
    ShaderKind Kind() const { return shader_ ? shader_->kind : ShaderKind::Lit; }

    // "_Color".
    Color GetColor() const { return GetColor(kColorProperty); }
    void SetColor(const Color& c) { SetColor(kColorProperty, c); }
    // "_MainTex"; null when the material has none.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTextureProperty, std::move(t)); }

    // A colour property not set reads as white; a texture property not set reads as null.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
    bool HasProperty(std::string_view property) const;

    // Drawn after opaque objects with alpha blending; also when the colour's alpha is below 1.
    bool transparent = false;
    bool IsTransparent() const { return transparent || GetColor().a < 0.999f; }
    // Meshes show only their front faces (clockwise seen from the front) unless doubleSided.
    bool doubleSided = false;

private:
    std::string name_;
    std::shared_ptr<const Shader> shader_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
};

template <>
struct AssetTraits<Material> {
    static constexpr std::string_view kName = "Material";
    static void Describe(const Material& m, nlohmann::json& out);
};

}  // namespace engine
