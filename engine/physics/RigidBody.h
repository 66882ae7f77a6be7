#pragma once
// A rigid body: puts its object's colliders (those on the same object) under the simulation.
//   dynamic (default): gravity, forces and contacts move it; its pose is written back to the object after
//     every physics step. Code that sets the object's transform teleports it (velocities are kept).
//   kinematic: follows its object wherever code puts it and pushes dynamic bodies; forces do nothing.
// Units: kilograms, metres, seconds; velocities in units per second, angular velocity in radians per
// second about a world axis. Angular speed is capped at maxAngularVelocity (7 rad/s by default).
// A body on an object without colliders still moves, with the inertia of a 1 m sphere of its mass.
// Scene fields: "mass" (default 1), "useGravity" (true), "isKinematic" (false), "drag" (0),
// "angularDrag" (0.05), "maxAngularVelocity" (7).
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Acceleration,    // units per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange,  // units per second, at once, whatever the mass
};

class RigidBody : public Component {
public:
    ~RigidBody() override;

    float Mass() const { return mass_; }
    // Throws PhysicsError naming the object for a mass that is not above 0.
    void SetMass(float kilograms);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    float maxAngularVelocity = 7.0f;  // radians per second

    // At the centre of mass (the object's origin). Ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // About the centre of mass, world axes. Ignored by kinematic bodies.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    bool IsSleeping() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<RigidBody>& t);

    // --- used by the physics world ------------------------------------------------------------
    // The Bullet body while it is in the simulation; the world attaches and detaches it.
    btRigidBody* Simulated() const { return body_; }
    void Attach(btRigidBody& body);  // hands over the velocities and forces kept until now
    void Detach();                   // keeps the body's velocities for the next Attach
    void CapAngularVelocity();       // holds the spin to maxAngularVelocity

private:
    std::string Refusal(float kilograms) const;
    void Changed();  // the Bullet body is rebuilt before the next query or step
    void ApplyPending(btRigidBody& body);

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // While no Bullet body exists (before the first step or query, or while it is rebuilt).
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0};
    Vec3 torque_{0, 0, 0};
    Vec3 angularImpulse_{0, 0, 0};
    btRigidBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
