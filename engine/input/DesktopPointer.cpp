/*
 * Turns two mouse buttons and the wheel into one primary pointer plus, for pinches, a pair of
 * touches. A button pinch keeps its pair until release, while a wheel pair lasts until the next
 * BeginFrame.
 */
#include "engine/input/DesktopPointer.h"

#include <algorithm>

namespace engine {

static constexpr float kMinWheelSpread = 10.0f;

void DesktopPointer::BeginFrame() {
    if (wheelTouches_ && !pinching_) input_.SetTouches({});
    wheelTouches_ = false;
}

void DesktopPointer::UpdatePinchTouches() {
    // Reflects the pointer through the mirror point: a press at x = 300 puts the mirror at 200 and
    // the second finger at 100.
    input_.SetTouches({position_, mirror_ * 2.0f - position_});
}

void DesktopPointer::Press(Button button, const Vec2& position, bool pinchModifier) {
    position_ = position;
    const bool wasHeld = left_ || right_;
    (button == Button::Left ? left_ : right_) = true;
    // Both buttons share one pointer, so a second button only moves it.
    if (!wasHeld)
        input_.PointerPress(position);
    else
        input_.PointerMove(position);
    if ((button == Button::Right || pinchModifier) && !pinching_) {
        pinching_ = true;
        mirror_ = position - Vec2(kPinchOffset, 0.0f);
        UpdatePinchTouches();
    }
}

void DesktopPointer::Move(const Vec2& position) {
    position_ = position;
    input_.PointerMove(position);
    if (pinching_) UpdatePinchTouches();
}

void DesktopPointer::Release(Button button, const Vec2& position) {
    position_ = position;
    input_.PointerMove(position);
    (button == Button::Left ? left_ : right_) = false;
    // Releasing the right button ends any pinch; releasing the left ends it only when the right is
    // up.
    if (pinching_ && (button == Button::Right || !right_)) {
        pinching_ = false;
        input_.SetTouches({});
    }
    if (!left_ && !right_) input_.PointerRelease();
}

void DesktopPointer::Wheel(float steps, const Vec2& position) {
    input_.AddWheel(steps);
    if (pinching_ || steps == 0.0f) return;
    // The spread starts at 400, so one step gives 440 or 360.
    wheelSpread_ = std::max(kMinWheelSpread, wheelSpread_ + steps * kWheelStep);
    const Vec2 half(wheelSpread_ * 0.5f, 0.0f);
    input_.SetTouches({position + half, position - half});
    wheelTouches_ = true;
}

}  // namespace engine
