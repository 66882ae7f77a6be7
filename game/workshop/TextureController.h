#pragma once
// The texture operations of the workshop, on the "Settings" object: paint one texel of a toy, compare a
// painted texture with an ordered one, fill or copy a texture. Stateless.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Texture.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class MeshCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

class TextureController : public engine::Component {
public:
    // Writes `color` into the texel of the renderer's main texture under the texture coordinate (u, v in
    // 0..1): column trunc(u * width), row trunc(v * height), kept inside by the texture's addressing, then
    // applies the texture. Without a renderer, material, main texture or mesh collider it logs
    // "Can't paint the texture" and changes nothing.
    void Draw(engine::Renderer* rend, const engine::Color& color, const engine::Vec2& coordinates,
              engine::MeshCollider* meshCollider);
    // The whole-number percentage (0..100, truncated) of texels of tex1 that tex2 matches at the same place.
    static int CheckTextures(const engine::Texture& tex1, const engine::Texture& tex2);
    // Fills `tex` with one colour, or copies `newTex` into it texel by texel; then applies it once.
    static void ColourTexture(engine::Texture& tex, const engine::Color& color);
    static void ColourTexture(engine::Texture& tex, const engine::Texture& newTex);

    static void Describe(engine::TypeBuilder<TextureController>&) {}
};
