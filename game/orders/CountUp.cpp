/*
 * Moves a value toward its target through a list of pending steps. Join and Resume both go through
 * Step, whose result decides whether an incrementer stays in the list.
 */
#include "game/orders/CountUp.h"

#include <algorithm>

bool CountUp::Step(float& value, float target) {
    if (value < target) {
        value += 0.1f;
        return true;
    }
    // Removes any overshoot: with target 0.25 the value goes 0.1, 0.2, 0.3, then 0.25.
    value = target;
    return false;
}

void CountUp::Join(float& value, float target, double now, long frame, float smoothTime) {
    if (Step(value, target)) steps_.push_back({now + smoothTime, frame});
}

void CountUp::Resume(float& value, float target, double now, long frame, float smoothTime) {
    const std::size_t count = steps_.size();
    std::vector<bool> ended(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        Incrementer& inc = steps_[i];
        // The frame test holds even when smoothTime is zero.
        if (frame <= inc.frame || now < inc.due) continue;
        if (Step(value, target)) {
            inc = {now + smoothTime, frame};
        } else {
            ended[i] = true;
        }
    }
    std::size_t i = 0;
    std::erase_if(steps_, [&](const Incrementer&) { return ended[i++]; });
}
