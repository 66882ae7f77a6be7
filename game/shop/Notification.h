#pragma once
// A dismissible in-game notice: TurnOff (from the scene data, e.g. its close button) removes it.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Notification : public engine::Component {
public:
    void TurnOff();
    static void Describe(engine::TypeBuilder<Notification>& t);
};
