#include "engine/physics/ObjectProxy.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Inertia.h"
#include "engine/physics/Raycast.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr int kBodyIndex = -1;
// A body without colliders turns like a sphere of 1 m across: 2/5 m r^2 with r = 0.5.
constexpr float kBareInertiaPerKg = 0.1f;
// A body falls asleep (and stops) after two seconds slower than this, in units and radians per second.
// Bullet's own thresholds (0.8, 1.0) would stop a body that glides on slowly.
constexpr float kSleepLinear = 0.1f, kSleepAngular = 0.1f;

// Drag d slows a body as exp(-d t); Bullet's damping b keeps (1 - b)^t of the speed.
btScalar Damping(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

ObjectProxy::ObjectProxy(btDiscreteDynamicsWorld& world, GameObject& object,
                         std::function<void(btRigidBody&)> bodyGoing)
    : world_(world), object_(object), transform_(object.transform()), bodyGoing_(std::move(bodyGoing)) {}

ObjectProxy::~ObjectProxy() {
    Teardown();
}

void ObjectProxy::Add(Collider& collider) {
    slots_.push_back(Slot{&collider, nullptr});
    dirty_ = true;
}

void ObjectProxy::Remove(Collider& collider) {
    Teardown();
    std::erase_if(slots_, [&](const Slot& s) { return s.collider == &collider; });
    dirty_ = true;
}

void ObjectProxy::SetBody(RigidBody* body) {
    Teardown();
    body_ = body;
    dirty_ = true;
}

bool ObjectProxy::MeshEdited() {
    if (dirty_) return true;  // a replaced mesh may be gone: do not look at it
    for (const auto& [mesh, version] : meshes_)
        if (mesh->Version() != version) dirty_ = true;
    return dirty_;
}

void ObjectProxy::ReadPose() {
    const Transform& t = transform_;
    const Vec3 scale = t.LossyScale();
    pose_.position = glm::dvec3(t.Position());
    pose_.rotation = glm::dquat(t.Rotation());
    pose_.scale = glm::dvec3(scale);
    if (scale != scale_) dirty_ = true;
    scale_ = scale;
}

// Runs before every query: only the cheap checks, on data the proxy holds close.
bool ObjectProxy::Refresh() {
    const std::uint64_t v = transform_.Version();
    if (v != version_) {
        version_ = v;
        ReadPose();
        moved_ = true;
    }
    return MeshEdited() || moved_;
}

void ObjectProxy::Apply() {
    if (dirty_) {
        Teardown();
        dirty_ = false;
        if (body_)
            BuildBody();
        else
            BuildStatic();
        meshes_.clear();
        for (const Slot& s : slots_)
            if (const Mesh* m = s.collider->WatchedMesh())
                meshes_.emplace_back(m, s.collider->WatchedVersion());
    } else if (moved_) {
        Move();
    }
    moved_ = false;
}

void ObjectProxy::Teardown() {
    if (rigid_) {
        bodyGoing_(*rigid_);
        world_.removeRigidBody(rigid_.get());
        if (body_) body_->Detach();
        rigid_.reset();
    }
    compound_.reset();
    childSlot_.clear();
    for (Slot& s : slots_)
        if (s.object) {
            world_.removeCollisionObject(s.object.get());
            s.object.reset();
        }
}

btTransform ObjectProxy::SlotPose(const Slot& s) const {
    return ToBt(pose_) * btTransform(btQuaternion::getIdentity(), ToBt(s.collider->Offset(pose_.scale)));
}

void ObjectProxy::BuildStatic() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        btCollisionShape* shape = s.collider->Shape(scale_);
        if (!shape) continue;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(shape);
        s.object->setWorldTransform(SlotPose(s));
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // As Bullet does for static rigid bodies: a sleeping static is left out of the world's bounds
        // update every step. Move refreshes its bounds when it is moved.
        s.object->setActivationState(ISLAND_SLEEPING);
        s.object->setUserPointer(this);
        s.object->setUserIndex(static_cast<int>(i));
        world_.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void ObjectProxy::BuildCompound() {
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(slots_.size()));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        btCollisionShape* shape = slots_[i].collider->Shape(scale_);
        if (!shape) continue;
        const btVector3 offset = ToBt(slots_[i].collider->Offset(pose_.scale));
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), offset), shape);
        childSlot_.push_back(i);
    }
}

std::unique_ptr<btRigidBody> ObjectProxy::MakeRigidBody() const {
    const bool kinematic = body_->IsKinematic();
    const btScalar mass = kinematic ? 0.0f : body_->Mass();  // Bullet's kinematic bodies have no mass
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        inertia = compound_->getNumChildShapes() > 0 ? CompoundInertia(*compound_, mass)
                                                     : btVector3(1, 1, 1) * (kBareInertiaPerKg * mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), inertia);
    info.m_startWorldTransform = ToBt(pose_);
    info.m_linearDamping = Damping(body_->Drag());
    info.m_angularDamping = Damping(body_->AngularDrag());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(const_cast<ObjectProxy*>(this));
    rigid->setUserIndex(kBodyIndex);
    rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (kinematic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    // A body starts without gravity; the world gives it its own unless told not to.
    if (!body_->UseGravity()) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    return rigid;
}

void ObjectProxy::BuildBody() {
    BuildCompound();
    rigid_ = MakeRigidBody();
    world_.addRigidBody(rigid_.get());
    body_->Attach(*rigid_);
    wasAwake_ = true;
}

void ObjectProxy::Move() {
    if (rigid_) {
        const btTransform t = ToBt(pose_);
        rigid_->setWorldTransform(t);
        if (!body_->IsKinematic()) {
            rigid_->setInterpolationWorldTransform(t);
            rigid_->activate(true);
        }
        world_.updateSingleAabb(rigid_.get());
    }
    for (Slot& s : slots_)
        if (s.object) {
            s.object->setWorldTransform(SlotPose(s));
            world_.updateSingleAabb(s.object.get());
        }
}

bool ObjectProxy::WriteBack() {
    if (!rigid_ || body_->IsKinematic()) return false;
    // A body that fell asleep in this step still moved in it.
    const bool awake = rigid_->isActive();
    if (!awake && !wasAwake_) return false;
    wasAwake_ = awake;
    body_->CapAngularVelocity();
    const btTransform& t = rigid_->getWorldTransform();
    pose_.position = glm::dvec3(FromBt(t.getOrigin()));
    pose_.rotation = glm::dquat(FromBt(t.getRotation()));
    Transform& tr = object_.transform();
    tr.SetPosition(Vec3(pose_.position));
    tr.SetRotation(Quat(pose_.rotation));
    version_ = tr.Version();
    return true;
}

bool ObjectProxy::Raycast(const btCollisionObject& object, const WorldRay& ray, double maxDistance,
                          RaycastHit& hit) {
    bool found = false;
    const auto test = [&](Collider& c) {
        RaycastHit h;
        if (!c.Raycast(ray, pose_, found ? static_cast<double>(hit.distance) : maxDistance, h)) return;
        hit = h;
        found = true;
    };
    const int index = object.getUserIndex();
    if (index != kBodyIndex) {
        if (static_cast<std::size_t>(index) < slots_.size())
            test(*slots_[static_cast<std::size_t>(index)].collider);
        return found;
    }
    for (std::size_t slot : childSlot_) test(*slots_[slot].collider);
    return found;
}

}  // namespace engine
