/*
 * Derives world poses from local ones by walking the parent links on each call, so no stored world
 * value can go stale. World setters convert into the parent's space and end in the local setters,
 * which take a new stamp through Touch. SetParent edits both ends of a link, and the upward walks
 * end because it refuses cycles.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = Normalized(q);
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::LocalToWorld() const {
    const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left so that the local pose applies first: under a root at
    // x = 10 with scale 2, local x = 1 becomes 1 * 2 + 10 = 12.
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * Normalized(q) : q);
}

// Multiplies axis by axis and ignores rotation, so it is approximate for a turned child under an
// unevenly scaled parent.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat turn = AngleAxis(degrees, axis);
    // A turn on the right acts about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::Translate(const Vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so SetParent also refuses a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this))
        throw std::invalid_argument("cannot parent '" + owner_.Name() + "' under its own descendant");
    // Read before unlinking, since these values depend on the old parent.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const Vec3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent has 0
        // keeps the world value instead of dividing by zero.
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1);
        SetLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    // Needed even when no setter ran above: a new parent changes the world pose though the local
    // one is untouched.
    Touch();
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child " + std::to_string(index) + " of '" + owner_.Name() + "' does not exist");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // For "a/b" the first round takes a and leaves b. An empty path returns this transform, and
    // the first of several children with the same name wins.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const auto it = std::find_if(cur->children_.begin(), cur->children_.end(),
                                     [&](const Transform* c) { return c->owner_.Name() == part; });
        if (it == cur->children_.end()) return nullptr;
        cur = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Stamps come from one counter per scene, so the newest change along the chain is the largest stamp.
void Transform::Touch() { version_ = owner_.scene().NextTransformStamp(); }

}  // namespace engine
