#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with ordered children.
// Units: world units (metres in spirit); angles in degrees. A Transform belongs to its GameObject and
// lives exactly as long as it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local pose, relative to the parent (or the world for a root).
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 LossyScale() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Turns by `degrees` about `axis`, which is in this object's own axes (Self) or the world's.
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Moves by `offset`, given in this object's own axes (Self) or the world's.
    void Translate(const Vec3& offset, Space space = Space::Self);

    // Hierarchy. SetParent keeps the world pose when worldPositionStays, else the local pose.
    // A parent inside this transform's own subtree is refused (std::invalid_argument).
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    // The descendant at a '/'-separated path of child names, or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

    // Grows with every change of this transform or of an ancestor's (never repeats a value), so that
    // followers such as colliders notice movement.
    std::uint64_t Version() const {
        std::uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v = p->version_ > v ? p->version_ : v;
        return v;
    }

private:
    friend class Scene;
    void Touch();
    void DetachFromParent();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
