#pragma once
// The "no network" message. At its creation, once: when the first tutorial step is not done yet
// (preference "Tutorial0" missing or 0) its `phone` picture is removed; then, when the device can reach
// a network, the message hides itself. A network that comes or goes later changes nothing.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PhoneMessage : public engine::Component {
public:
    engine::Ref<engine::GameObject> phone;

    void Awake() override;
    static void Describe(engine::TypeBuilder<PhoneMessage>& t);
};
