/*
 * Blends a splash texture into a target texture texel by texel, wrapping at the edges, then
 * applies the result once.
 */
#include "game/balldrop/TexturePaint.h"

#include "engine/core/Texture.h"

namespace {
// A C++ remainder keeps the sign of i, hence the second step: -1 with size 8 gives (-1 + 8) % 8 =
// 7.
int Wrapped(int i, int size) {
    return (i % size + size) % size;
}
}  // namespace

void TexturePaint::PaintTexture(engine::Texture& target, const engine::Vec2& uv,
                                const engine::Texture& splash) {
    const int w = target.Width(), h = target.Height(), sw = splash.Width(), sh = splash.Height();
    // For uv.x 0.5, width 256 and a stamp 32 wide, x0 is 128 - 16 = 112.
    const int x0 = static_cast<int>(uv.x * static_cast<float>(w)) - sw / 2;
    const int y0 = static_cast<int>(uv.y * static_cast<float>(h)) - sh / 2;
    for (int i = 0; i < sw; ++i)
        for (int j = 0; j < sh; ++j) {
            const engine::Color s = splash.GetPixel(i, j);
            if (!(s.a > 0.0f)) continue;
            const int x = Wrapped(x0 + i, w), y = Wrapped(y0 + j, h);
            const engine::Color d = target.GetPixel(x, y);
            engine::Color c = engine::Lerp(d, s, s.a);
            c.a = d.a + s.a;
            target.SetPixel(x, y, c);
        }
    target.Apply();
}
