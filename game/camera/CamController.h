#pragma once
// The orbit camera, on the main camera's object beside the camera and the touch painter. One pointer
// shares two jobs: a press that starts on the toy (layer "Painable") paints it, a press that starts
// anywhere else turns the pivot `point` while it is held, with the painter switched off until the
// release. Two fingers pinch the camera's field of view within [minFOV, defaultFOV].
// The kind of a press is decided at its first frame and never changes until the release. A press that
// something drawn over the view takes (a screen-space control, an open list, a control or card of the
// controls' camera: game::PressTakenOver) is neither: it turns nothing, and the painter leaves it alone too.
// Turning: one pixel of pointer movement turns 10 x frame time degrees (1/6 degree at 60 fps); the turn
// about the vertical axis is unbounded, the tilt stays within +-70 degrees.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

class newTouchPainter;
namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class CamController : public engine::Component {
public:
    bool controll = false;                  // the current press turns the pivot
    engine::Ref<engine::GameObject> point;  // the orbit pivot; its world rotation is set here
    float minFOV = 15.0f;                   // degrees

    // The camera's field of view (degrees) when this component started.
    float defaultFOV() const { return defaultFOV_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CamController>& t);

    // The "no previous sample" mark of _velocity; a real step always has z = 0.
    static constexpr engine::Vec3 kNoSample{-1.0f, -1.0f, -1.0f};

private:
    void Controll();
    void MouseDown();
    void MouseUp();
    void MousePush();
    void CalculateMouse();
    void RotatePoint();
    void Zooming();
    void SetPainterEnabled(bool enabled);

    float defaultFOV_ = 0.0f;
    float oldFOV = 0.0f;  // finger distance (pixels) of the previous pinch frame; 0: no pinch
    engine::Vec3 _oldMousePos{0, 0, 0};
    engine::Vec3 _velocity{0, 0, 0};
    engine::Vec3 rot{0, 0, 0};  // x: turn about the vertical axis, y: tilt
    engine::Ref<engine::Camera> cam_;
    engine::Ref<newTouchPainter> painter_;
    engine::LayerMask painable_;
};
