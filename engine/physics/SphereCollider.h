#pragma once
// A sphere collider of `radius` around `center` (object's own frame). The radius grows with the largest
// of the object's scale factors. Scene fields: "radius" (default 0.5), "center" (default [0, 0, 0]).
#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    glm::dvec3 Offset(const glm::dvec3& scale) const override;
    bool Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) override;
    static void Describe(TypeBuilder<SphereCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
    double WorldRadius(const glm::dvec3& scale) const;
    float radius_ = 0.5f;
    Vec3 center_{0, 0, 0};
};

}  // namespace engine
