/*
 * Feeds one vector to both a linear and an angular impulse, so the direction of `force` is also
 * the axis of the spin and its length sets the strength of both.
 */
#include "game/camera/PushObject.h"

#include <stdexcept>

#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

void PushObject::Push() {
    auto* body = GetComponent<engine::RigidBody>();
    if (!body)
        throw std::runtime_error("PushObject on '" + gameObject().Name() + "' needs a RigidBody to push");
    body->AddForce(force, engine::ForceMode::Impulse);
    body->AddTorque(force, engine::ForceMode::Impulse);
}

void PushObject::Describe(engine::TypeBuilder<PushObject>& t) {
    t.Field("force", &PushObject::force).Operation("Push", &PushObject::Push);
}
