#pragma once
// Double-precision ray and object pose used to compute exact hits: Bullet finds which collider and
// which triangle a ray meets; the hit point, distance, normal and texture coordinate are then computed
// here from the float inputs in double precision, so they come out exact to float precision.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace engine {

struct WorldRay {
    glm::dvec3 origin{0.0};
    glm::dvec3 direction{0.0, 0.0, 1.0};  // unit length
    glm::dvec3 At(double t) const { return origin + direction * t; }
};

// Where an object stands in the world: position, rotation and lossy scale (no shear).
struct ObjectPose {
    glm::dvec3 position{0.0};
    glm::dquat rotation{1.0, 0.0, 0.0, 0.0};
    glm::dvec3 scale{1.0};

    glm::dvec3 ToWorld(const glm::dvec3& local) const { return position + rotation * (scale * local); }
    // A point given in the object's rotated but unscaled frame (a collider's scaled centre).
    glm::dvec3 Place(const glm::dvec3& offset) const { return position + rotation * offset; }
};

}  // namespace engine
