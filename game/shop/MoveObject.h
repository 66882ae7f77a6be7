#pragma once
// A glide toward a target place: the toy boxes' moves, and on the camera the trips between the workbench
// and the shop. Each step covers `smoothTimePos` of the remaining way for the position (turning it about
// the world origin and changing its length, like a spherical interpolation of two vectors from the origin)
// and `smoothTimeRot` of the remaining turn for the rotation, one step every `speed` seconds, until the
// object is within `limit` units and 0.1 degrees of the target, where it is set exactly onto the target.
// On an object with a CamController, every step also eases the camera's field of view toward the
// controller's default (0.028 of the difference a step), undoing a pinch.
// Go starts a glide without stopping one already running; the box stops its glides before starting one.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CamController;
namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class MoveObject : public engine::Component {
public:
    float limit = 0.1f;                 // units
    float speed = 0.1f;                 // seconds between two steps
    engine::Vec3 newPosition{0, 0, 0};  // world
    engine::Vec3 newRotation{0, 0, 0};  // Euler angles, degrees
    float smoothTimePos = 0.3f;         // share of the remaining way covered per step
    float smoothTimeRot = 0.3f;         // share of the remaining turn covered per step
    engine::Ref<CamController> camController;

    void Start() override;
    void Go();
    engine::Routine Moving(float waitTime);
    // Whether the object stands on its target (within `limit` and 0.1 degrees).
    bool Arrived() const;

    static void Describe(engine::TypeBuilder<MoveObject>& t);

private:
    void EaseFieldOfView(engine::Camera& camera) const;
};
