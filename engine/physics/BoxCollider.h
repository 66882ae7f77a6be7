#pragma once
// A box collider: `size` (edge lengths) around `center`, both in the object's own (scaled) frame.
// Scene fields: "size" (default [1, 1, 1]), "center" (default [0, 0, 0]).
#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
public:
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    glm::dvec3 Offset(const glm::dvec3& scale) const override;
    bool Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) override;
    static void Describe(TypeBuilder<BoxCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
    Vec3 size_{1, 1, 1};
    Vec3 center_{0, 0, 0};
};

}  // namespace engine
