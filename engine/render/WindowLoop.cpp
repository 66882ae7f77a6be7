/*
 * Runs the host frame by frame until Frame returns false, sleeping between frames to hold the
 * target rate, or a slow rate while paused.
 */
#include <chrono>
#include <thread>

#include "engine/render/InstallRendering.h"
#include "engine/scene/Host.h"

namespace engine {

static constexpr double kLongestFrame = 0.25;
// In the background the picture is only kept up, a few times a second.
static constexpr double kPausedFrame = 0.1;

int RunWindowed(Host& host) {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    while (true) {
        const auto start = SteadyClock::now();
        // After a two-second stall the frame still advances by just 0.25 s.
        const double seconds = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
        last = start;
        if (!host.Frame(static_cast<float>(seconds))) return 0;
        const int fps = host.services().scenes.TargetFrameRate();
        const bool paused = host.services().scenes.Paused();
        if (fps <= 0 && !paused) continue;
        const double frame = paused ? kPausedFrame : 1.0 / fps;
        // Counted from the frame's start, so work is part of the interval: at 50 fps, 5 ms of work
        // leaves 15 ms of sleep. A late frame does not sleep.
        const auto due =
            start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frame));
        std::this_thread::sleep_until(due);
    }
}

}  // namespace engine
