#pragma once
// The desktop's mouse as the phone's fingers. The left button is the primary pointer (one finger).
// A pinch needs two fingers, so:
//   - holding the right button (or Ctrl with the left button) and dragging puts down a second finger,
//     mirrored through a point 100 pixels left of where the press began: dragging away from that point
//     spreads the fingers (zoom in), dragging toward it pinches them (zoom out);
//   - each wheel step spreads (away from the user) or pinches (toward the user) a finger pair around the
//     pointer by 40 pixels, in the frames the wheel turns; the pair's spread carries over between turns.
// Positions are pixels, lower-left origin, y up.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class DesktopPointer {
public:
    enum class Button { Left, Right };
    static constexpr float kPinchOffset = 100.0f;  // pixels from the press to the mirror point
    static constexpr float kWheelStep = 40.0f;     // pixels of spread per wheel step

    explicit DesktopPointer(Input& input) : input_(input) {}

    // Call at the start of every frame, before this frame's events.
    void BeginFrame();
    void Press(Button button, const Vec2& position, bool pinchModifier);
    void Move(const Vec2& position);
    void Release(Button button, const Vec2& position);
    void Wheel(float steps, const Vec2& position);

    bool Pinching() const { return pinching_; }

private:
    void UpdatePinchTouches();
    Input& input_;
    bool left_ = false;
    bool right_ = false;
    bool pinching_ = false;
    bool wheelTouches_ = false;
    Vec2 position_{0, 0};
    Vec2 mirror_{0, 0};
    float wheelSpread_ = 400.0f;
};

}  // namespace engine
