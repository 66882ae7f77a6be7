#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

namespace engine {

void Input::BeginFrame() {
    pressed_ = false;
    released_ = false;
    wheel_ = 0.0f;
    back_ = false;
}

void Input::PointerPress(const Vec2& position) {
    position_ = position;
    if (held_) return;
    held_ = true;
    pressed_ = true;
}

void Input::PointerMove(const Vec2& position) { position_ = position; }

void Input::PointerRelease() {
    if (!held_) return;
    held_ = false;
    released_ = true;
}

void Input::Withhold() {
    released_ = !pressed_ && (released_ || held_);
    pressed_ = false;
    held_ = false;
    touches_.clear();
    wheel_ = 0.0f;
    back_ = false;
}

void Input::SetTouches(std::vector<Vec2> points) { touches_ = std::move(points); }

int Input::TouchCount() const {
    if (!touches_.empty()) return static_cast<int>(touches_.size());
    return held_ ? 1 : 0;
}

Vec2 Input::TouchPosition(int i) const {
    if (i < 0 || i >= TouchCount()) throw std::out_of_range("touch " + std::to_string(i) + " is not down");
    return touches_.empty() ? position_ : touches_[static_cast<std::size_t>(i)];
}

}  // namespace engine
