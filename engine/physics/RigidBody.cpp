/*
 * Keeps a body's settings and motion in step with a Bullet body that exists only part of the time.
 * While body_ is null, velocities, forces and torques gather in members; Attach hands them to the
 * Bullet body and Detach reads the velocities back. The setters for mass, gravity, kinematic state
 * and drag store the value, then tell the world, if there is one. OnEnable has to find that world
 * first; OnDisable and the destructor withdraw from it.
 */
#include "engine/physics/RigidBody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <sstream>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsError.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

static bool ValidMass(float kg) {
    // NaN already fails the comparison; isfinite is what keeps infinity out.
    return std::isfinite(kg) && kg > 0.0f;
}

RigidBody::~RigidBody() {
    if (world_) world_->Remove(*this);
}

std::string RigidBody::Refusal(float kilograms) const {
    std::ostringstream text;
    text << "RigidBody on '" << gameObject().Path() << "': mass " << kilograms
         << " refused; a rigid body needs a mass above 0 kg";
    return text.str();
}

void RigidBody::SetMass(float kilograms) {
    // Checked before the store, so a refused mass leaves the old one in place and the world
    // unnotified.
    if (!ValidMass(kilograms)) throw PhysicsError(Refusal(kilograms));
    mass_ = kilograms;
    Changed();
}

void RigidBody::SetUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}

void RigidBody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Changed();
}

void RigidBody::SetDrag(float perSecond) {
    drag_ = perSecond;
    Changed();
}

void RigidBody::SetAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    Changed();
}

void RigidBody::Changed() {
    if (world_) world_->Changed(*this);
}

// Describe binds mass_ directly, so a described value can arrive without passing SetMass. AddForce
// divides by the mass, hence the fallback here.
void RigidBody::Awake() {
    if (ValidMass(mass_)) return;
    services().log.Error(Refusal(mass_) + "; it simulates with 1 kg until the scene data is fixed");
    mass_ = 1.0f;
}

void RigidBody::OnEnable() {
    world_ = services().Find<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->Remove(*this);
    // With the pointer cleared, the destructor does not remove the body a second time and later
    // setters only store.
    world_ = nullptr;
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    const bool gradual = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    // Scaling by mass cancels the later division by it: an acceleration of 3 on 2 kg becomes a
    // force of 6.
    const Vec3 f =
        mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass_ : force;
    // Without a body, lasting forces wait for Attach, while an impulse becomes velocity at once:
    // 10 on 2 kg adds 5.
    if (!body_) {
        if (gradual)
            force_ += f;
        else
            velocity_ += f / mass_;
        return;
    }
    if (gradual)
        body_->applyCentralForce(ToBt(f));
    else
        body_->applyCentralImpulse(ToBt(f));
    body_->activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) {
        // An acceleration counts for one fixed step: 10 with a step of 0.02 adds 0.2 to the
        // angular velocity. Neither mode needs the inertia.
        const float dt = mode == ForceMode::Acceleration ? services().clock.FixedDeltaTime() : 1.0f;
        SetAngularVelocity(AngularVelocity() + torque * dt);
        return;
    }
    if (!body_) {
        // Turning an angular impulse into velocity takes the inertia, which only the Bullet body
        // has, so it waits too.
        if (mode == ForceMode::Force)
            torque_ += torque;
        else
            angularImpulse_ += torque;
        return;
    }
    if (mode == ForceMode::Force)
        body_->applyTorque(ToBt(torque));
    else
        body_->applyTorqueImpulse(ToBt(torque));
    body_->activate(true);
    CapAngularVelocity();
}

Vec3 RigidBody::Velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vec3& v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    body_->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
    CapAngularVelocity();
}

bool RigidBody::IsSleeping() const {
    return body_ && !body_->isActive();
}

void RigidBody::WakeUp() {
    if (body_) body_->activate(true);
}

void RigidBody::CapAngularVelocity() {
    // A negative or NaN maximum means no cap; zero stops all spin. Otherwise the axis is kept and
    // the length scaled: speed 14 under a maximum of 7 is halved.
    if (!body_ || !(maxAngularVelocity >= 0.0f)) return;
    const btVector3 w = body_->getAngularVelocity();
    const btScalar speed = w.length();
    if (speed > maxAngularVelocity) body_->setAngularVelocity(w * (maxAngularVelocity / speed));
}

void RigidBody::Attach(btRigidBody& body) {
    // Must precede ApplyPending, whose cap works through body_. A kinematic body drops what was
    // pending.
    body_ = &body;
    if (!isKinematic_) ApplyPending(body);
    force_ = torque_ = angularImpulse_ = Vec3(0);
}

void RigidBody::ApplyPending(btRigidBody& body) {
    // Velocities go first, since setting them after the impulse would overwrite its effect.
    body.setLinearVelocity(ToBt(velocity_));
    body.setAngularVelocity(ToBt(angularVelocity_));
    body.applyCentralForce(ToBt(force_));
    body.applyTorque(ToBt(torque_));
    if (angularImpulse_ != Vec3(0)) body.applyTorqueImpulse(ToBt(angularImpulse_));
    CapAngularVelocity();
}

void RigidBody::Detach() {
    // Saved so that the next Attach resumes the same motion.
    if (body_) {
        velocity_ = FromBt(body_->getLinearVelocity());
        angularVelocity_ = FromBt(body_->getAngularVelocity());
    }
    body_ = nullptr;
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass_)
        .Field("useGravity", &RigidBody::useGravity_)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("drag", &RigidBody::drag_)
        .Field("angularDrag", &RigidBody::angularDrag_)
        .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity);
}

}  // namespace engine
