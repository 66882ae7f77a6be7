#pragma once
// Gives its object a shove and a spin on request: Push adds `force` to the object's RigidBody as an
// impulse and the same vector as an angular impulse. Scene data invokes Push; without a RigidBody it
// throws std::runtime_error.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PushObject : public engine::Component {
public:
    engine::Vec3 force{0, 0, 0};  // impulse (N s) and angular impulse, world axes

    void Push();
    static void Describe(engine::TypeBuilder<PushObject>& t);
};
