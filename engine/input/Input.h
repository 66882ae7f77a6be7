#pragma once
// The pointer and touch state of the current frame. Positions are pixels with the origin at the
// lower-left corner of the window and y up. The window backend (SDL) or scripted input feeds it at the
// start of each frame; components read it.
//
// The primary pointer is the mouse (or the first finger). Touches are the fingers down right now; while
// the primary pointer is held and no touch is reported, it counts as one touch, so "more than one touch"
// always means a second finger (or the desktop pinch gesture).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    // Called by the host at the start of every frame, before new events are fed.
    void BeginFrame();

    // Feeding.
    void PointerPress(const Vec2& position);
    void PointerMove(const Vec2& position);
    void PointerRelease();
    void SetTouches(std::vector<Vec2> points);

    // Reading.
    bool PointerPressed() const { return pressed_; }    // went down this frame
    bool PointerHeld() const { return held_; }
    bool PointerReleased() const { return released_; }  // went up this frame
    Vec3 PointerPosition() const { return {position_.x, position_.y, 0.0f}; }
    int TouchCount() const;
    // Touch i (0 <= i < TouchCount()); touch 0 is the primary pointer when no touches are reported.
    Vec2 TouchPosition(int i) const;
    // Wheel steps this frame (positive away from the user).
    float Wheel() const { return wheel_; }
    void AddWheel(float steps) { wheel_ += steps; }
    // The "back" key went down this frame: Esc on a desktop, the back button on a phone.
    bool BackPressed() const { return back_; }
    void PressBack() { back_ = true; }

    // Hides this frame's pointer from the game, for something drawn over everything that takes all input:
    // nothing is pressed or held, no touches, no wheel, no back key. A pointer the game saw go down is
    // released this frame, so that whatever it pressed lets go; a press that went down while withheld
    // stays unseen, and so does its release.
    void Withhold();

private:
    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    Vec2 position_{0, 0};
    std::vector<Vec2> touches_;
    float wheel_ = 0.0f;
    bool back_ = false;
};

}  // namespace engine
