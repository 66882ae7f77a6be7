#include "engine/input/SdlInput.h"

#include <algorithm>

namespace engine {

void SdlInput::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    pixelWidth_ = static_cast<float>(pixelWidth);
    pixelHeight_ = static_cast<float>(pixelHeight);
    // On a high-density display, 1080 pixels over a 540-unit window give a scale of 2, so window x
    // = 100 becomes pixel 200.
    scaleX_ = windowWidth > 0 ? pixelWidth_ / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? pixelHeight_ / static_cast<float>(windowHeight) : 1.0f;
}

Vec2 SdlInput::FromWindow(float x, float y) const {
    return {x * scaleX_, pixelHeight_ - y * scaleY_};
}

Vec2 SdlInput::FromTouch(float x, float y) const {
    // SDL reports touches as fractions of the window, so they scale by the pixel size directly.
    return {x * pixelWidth_, pixelHeight_ - y * pixelHeight_};
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& f) {
    const Vec2 p = FromTouch(f.x, f.y);
    const auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& x) { return x.id == f.fingerId; });
    if (f.type == SDL_FINGERDOWN && it == fingers_.end()) fingers_.push_back({f.fingerId, p});
    if (f.type == SDL_FINGERMOTION && it != fingers_.end()) it->position = p;
    if (f.type == SDL_FINGERUP && it != fingers_.end()) fingers_.erase(it);
    std::vector<Vec2> points;
    for (const Finger& x : fingers_) points.push_back(x.position);
    input_.SetTouches(points);
    // The primary pointer follows the oldest finger still down. If that one lifts first, the
    // pointer jumps to the next without a release; only the last lift releases it.
    if (fingers_.empty()) {
        input_.PointerMove(p);
        input_.PointerRelease();
    } else if (input_.PointerHeld()) {
        input_.PointerMove(fingers_.front().position);
    } else {
        input_.PointerPress(fingers_.front().position);
    }
}

static DesktopPointer::Button ButtonOf(Uint8 b) {
    return b == SDL_BUTTON_RIGHT ? DesktopPointer::Button::Right : DesktopPointer::Button::Left;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return true;
            const Vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                mouse_.Press(ButtonOf(e.button.button), p, (SDL_GetModState() & KMOD_CTRL) != 0);
            else
                mouse_.Release(ButtonOf(e.button.button), p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                mouse_.Move(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            mouse_.Wheel(e.wheel.preciseY, FromWindow(static_cast<float>(x), static_cast<float>(y)));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) HandleFinger(e.tfinger);
            return true;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input_.PressBack();
            return false;
        default:
            return false;
    }
}

}  // namespace engine
