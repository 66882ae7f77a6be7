#pragma once
// Turns the pointer into pushes of the ball: a press starts a push, its release ends it. A press that
// begins while a user-interface element is selected is ignored, and so is its release.
#include "engine/scene/Component.h"

class PlayerMovement;
namespace engine {
template <class T>
class TypeBuilder;
}

class PlayerController : public engine::Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PlayerController>&) {}

private:
    engine::Ref<PlayerMovement> movement;
    bool clickable = true;
};
