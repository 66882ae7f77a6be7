#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> t, float ppu, Vec2 p)
    : texture(std::move(t)), pivot(p), pixelsPerUnit(ppu) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    // Written as a negation so that NaN also falls back to 100, along with zero and negative
    // densities.
    if (!(pixelsPerUnit > 0.0f)) pixelsPerUnit = 100.0f;
    name = texture->Name();
    rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Rect Sprite::UvRect() const {
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // In a 256x128 texture the rect {64, 0, 64, 32} gives {0.25, 0, 0.25, 0.25}.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void AssetTraits<Sprite>::Describe(const Sprite& s, nlohmann::json& out) {
    out = {{"name", s.name}, {"width", s.rect.width}, {"height", s.rect.height}};
}

}  // namespace engine
