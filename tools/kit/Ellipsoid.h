#pragma once
// The smooth primitive the soft toys are built from: an ellipsoid, optionally egg-shaped (`taper` widens
// its lower half and narrows its upper half), turned so that its pole axis (local +y) points along
// `axis` and then spun `spin` degrees about that axis.
//
// Surface point at latitude lat (-90 at the lower pole, +90 at the upper one) and longitude lon
// (0 at local +z, growing toward local +x):
//   s = 1 - taper * sin(lat);  q = (rx s cos(lat) sin(lon), ry sin(lat), rz s cos(lat) cos(lon)).
#include <glm/glm.hpp>

namespace swirlkit::kit {

struct Ellipsoid {
    glm::vec3 center{0.0f};
    glm::vec3 radii{1.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float spin = 0.0f;
    float taper = 0.0f;

    // Turns the shape as `axis` and `spin` say; call after changing either (the turn is kept, not
    // recomputed for every point).
    void Orient();
    const glm::mat3& Rotation() const { return turn_; }
    // The point and outward unit normal at (lat, lon) in degrees, in the toy's space.
    glm::vec3 Point(float lat, float lon) const;
    glm::vec3 Normal(float lat, float lon) const;
    // True when `p` lies inside by at least `margin` (in units of the implicit function).
    bool Contains(glm::vec3 p, float margin = 1e-3f) const;
    // The same shape mirrored in the plane x = 0. Longitude lon of the mirror is -lon of the original.
    Ellipsoid Mirrored() const;

private:
    glm::mat3 turn_{1.0f};
};

}  // namespace swirlkit::kit
