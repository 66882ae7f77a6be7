#pragma once
// Stamps a paint splash into a ring's own texture: the stamp is centred on the texel under the texture
// coordinate (an even-sized stamp reaching one texel further left and down), each stamp texel with
// alpha above 0 blends over the ring's by that alpha and adds its alpha to the ring's (8-bit channels
// saturate at 1), fully transparent ones leave the ring untouched; coordinates past an edge wrap to the
// other side. The texture is applied once, after the whole stamp.
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

class TexturePaint {
public:
    TexturePaint() = delete;
    static void PaintTexture(engine::Texture& objectTexture, const engine::Vec2& textureCoord,
                             const engine::Texture& splashTexture);
};
