#pragma once
// The ball-drop camera, on the main camera: it keeps the height it had above the ball at start, but only
// ever moves down, easing toward that height with a critically damped smoothing (`smoothTime` seconds);
// when the ball bounces up the camera waits. `unfolded` tells whether the camera spin effect has turned
// it upside down.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CameraController : public engine::Component {
public:
    float difference = 0.0f;  // camera height minus the ball's, taken at start
    float smoothTime = 0.3f;  // seconds
    float yVelocity = 0.0f;
    engine::Ref<engine::GameObject> player;
    bool unfolded = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CameraController>& t);
};
