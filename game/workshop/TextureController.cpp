#include "game/workshop/TextureController.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Services.h"

void TextureController::Draw(engine::Renderer* rend, const engine::Color& color,
                             const engine::Vec2& coordinates, engine::MeshCollider* meshCollider) {
    const auto material = rend ? rend->material() : nullptr;
    const auto tex = material ? material->MainTexture() : nullptr;
    if (!tex || !meshCollider) {
        services().log.Error("Can't paint the texture");
        return;
    }
    const int x = static_cast<int>(coordinates.x * static_cast<float>(tex->Width()));
    const int y = static_cast<int>(coordinates.y * static_cast<float>(tex->Height()));
    tex->SetPixel(x, y, color);
    tex->Apply();
}

namespace {
// Pixels compared with one memcmp before they are counted one by one.
constexpr std::size_t kBlock = 64;

// Equal pixels among `n` from `a` and `b`, word by word.
std::size_t CountEqual(const engine::Color32* a, const engine::Color32* b, std::size_t n) {
    std::size_t equal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t x, y;
        std::memcpy(&x, &a[i], 4);
        std::memcpy(&y, &b[i], 4);
        equal += x == y;
    }
    return equal;
}
}  // namespace

// Colour equality on 8-bit textures is equality of the stored bytes. A painted texture mostly matches
// its order, so blocks are compared whole (as fast as memcmp) and counted pixel by pixel only where
// they differ.
static std::size_t EqualPixels(const engine::Texture& a, const engine::Texture& b) {
    const auto pa = a.Pixels(), pb = b.Pixels();
    std::size_t equal = 0;
    if (a.Width() == b.Width() && a.Height() == b.Height()) {
        for (std::size_t at = 0; at < pa.size(); at += kBlock) {
            const std::size_t n = std::min(kBlock, pa.size() - at);
            equal += std::memcmp(&pa[at], &pb[at], n * sizeof(engine::Color32)) == 0
                         ? n
                         : CountEqual(&pa[at], &pb[at], n);
        }
        return equal;
    }
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) equal += a.GetPixel32(x, y) == b.GetPixel32(x, y);
    return equal;
}

int TextureController::CheckTextures(const engine::Texture& tex1, const engine::Texture& tex2) {
    const float total = static_cast<float>(tex1.Width()) * static_cast<float>(tex1.Height());
    const float share = static_cast<float>(EqualPixels(tex1, tex2)) / total;
    return static_cast<int>(share * 100.0f);
}

void TextureController::ColourTexture(engine::Texture& tex, const engine::Color& color) {
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) tex.SetPixel(x, y, color);
    tex.Apply();
}

void TextureController::ColourTexture(engine::Texture& tex, const engine::Texture& newTex) {
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) tex.SetPixel32(x, y, newTex.GetPixel32(x, y));
    tex.Apply();
}
