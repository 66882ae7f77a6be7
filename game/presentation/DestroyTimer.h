#pragma once
// Removes its object `timer` seconds (game time) after its start.
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DestroyTimer : public engine::Component {
public:
    float timer = 1.0f;  // seconds

    void Start() override;
    static void Describe(engine::TypeBuilder<DestroyTimer>& t);

private:
    engine::Routine destroy();
};
