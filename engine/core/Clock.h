#pragma once
// Frame time and calendar time. The host advances it once per frame; tests and scripted runs may set
// the local date-time and move it forward.
#include <functional>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    // Source of the device's local date-time; defaults to the system clock.
    using NowSource = std::function<DateTime()>;
    Clock();

    // Starts a frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(float unscaledSeconds);

    // Seconds, scaled; inside a physics step it is the fixed step, as a component step expects.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // seconds
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    double Time() const { return time_; }                            // scaled seconds since start
    double UnscaledTime() const { return unscaledTime_; }            // real seconds since start
    long FrameCount() const { return frameCount_; }

    // The fixed physics step, seconds.
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    void SetInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

    // Local date-time now: the source's time plus every AdvanceHours so far.
    DateTime Now() const;
    void SetNowSource(NowSource source) { now_ = std::move(source); }
    // A simulated clock: starts at `start` and moves with the unscaled frame time.
    void UseSimulatedNow(DateTime start);
    void AdvanceHours(double hours) { offset_.ticks += TimeSpan::FromHours(hours).ticks; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    bool inFixedStep_ = false;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long frameCount_ = 0;
    NowSource now_;
    TimeSpan offset_;
};

// The system's local date-time.
DateTime SystemLocalNow();

}  // namespace engine
