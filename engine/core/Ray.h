#pragma once
// A half-line in world space: the shared currency of cameras, ray casts and pointer picking.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;     // world units
    Vec3 direction;  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
