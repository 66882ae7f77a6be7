#include <chrono>
#include <thread>

#include "engine/render/InstallRendering.h"
#include "engine/scene/Host.h"

namespace engine {

static constexpr double kLongestFrame = 0.25;

int RunWindowed(Host& host) {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    while (true) {
        const auto start = SteadyClock::now();
        const double seconds = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
        last = start;
        if (!host.Frame(static_cast<float>(seconds))) return 0;
        const int fps = host.services().scenes.TargetFrameRate();
        if (fps <= 0) continue;
        const auto due = start + std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
    }
}

}  // namespace engine
