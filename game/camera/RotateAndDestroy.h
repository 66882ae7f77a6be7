#pragma once
// Added at run time to a toy just won: spins its object 1 degree about the local y axis every waitTime
// seconds (at most one step a frame) for five seconds, then destroys the object. A tap (the release of a
// press on the object's collider) destroys it at once.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class RotateAndDestroy : public engine::Component {
public:
    void Start() override;
    void OnMouseUp() override;
    static void Describe(engine::TypeBuilder<RotateAndDestroy>& t);

    static constexpr float kSpinSeconds = 5.0f;

private:
    engine::Routine Rotate();

    float waitTime = 0.01f;  // seconds between spin steps
    float time = 0.0f;       // time since start of the game when the spin began
};
