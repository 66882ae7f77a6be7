/*
 * Turns each frame's real length into scaled and unscaled running time, and gives calendar time as
 * an installed source plus a stored offset.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) % 1'000'000;
    // tm counts years from 1900 and months from 0.
    DateTime d = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
    // FromCivil gives whole seconds; each leftover microsecond is ten ticks.
    d.ticks += sub.count() * 10;
    return d;
}

Clock::Clock() : now_(SystemLocalNow) {}

void Clock::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledSeconds;
    ++frameCount_;
}

DateTime Clock::Now() const { return now_().Add(offset_); }

void Clock::UseSimulatedNow(DateTime start) {
    // Reads unscaledTime_ at each call, so this date stands still between BeginFrame calls and
    // ignores the time scale.
    now_ = [this, start] { return start.Add(TimeSpan::FromSeconds(unscaledTime_)); };
}

}  // namespace engine
