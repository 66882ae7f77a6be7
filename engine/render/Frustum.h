#pragma once
// What a camera can see: the six planes of its view volume in world space, taken from its
// view-projection matrix (GL clip space). The box test only ever answers "cannot show" for a box wholly
// outside one plane, by more than a small margin, so culling with it never changes a pixel.
#include "engine/core/Math.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when no point of the world-space box [min, max] can be drawn.
    bool MayShow(const Vec3& min, const Vec3& max) const;

private:
    Vec4 planes_[6];  // inside where dot(xyz, p) + w >= 0; xyz of unit length
};

}  // namespace engine
