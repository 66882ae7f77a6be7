/*
 * Works out a sprite's quad and bounds in object space; without a sprite both report false and
 * leave their outputs untouched.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

bool SpriteRenderer::LocalQuad(Vec3 (&corners)[4]) const {
    if (!sprite) return false;
    const Vec2 size = sprite->WorldSize();
    // The pivot lands on the object's origin: size (2, 1) with pivot (0.5, 0) spans (-1, 0) to (1,
    // 1).
    const Vec2 lo = -sprite->pivot * size;
    const Vec2 hi = lo + size;
    corners[0] = {lo.x, lo.y, 0};
    corners[1] = {hi.x, lo.y, 0};
    corners[2] = {hi.x, hi.y, 0};
    corners[3] = {lo.x, hi.y, 0};
    return true;
}

bool SpriteRenderer::LocalBounds(Vec3& min, Vec3& max) const {
    Vec3 q[4];
    if (!LocalQuad(q)) return false;
    min = q[0];
    // Opposite corners are enough, since the quad is flat at z 0.
    max = q[2];
    return true;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
