#include <chrono>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/render/InstallRendering.h"
#include "engine/scene/Host.h"

namespace engine {

static constexpr double kLongestFrame = 0.25;

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    Host& host;
    std::shared_ptr<void> owner;
    double lastMs;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    const double seconds = std::min((now - loop->lastMs) / 1000.0, kLongestFrame);
    loop->lastMs = now;
    if (loop->host.Frame(static_cast<float>(seconds))) return;
    emscripten_cancel_main_loop();
    // The loop was this frame's last: it takes the host with it.
    const std::unique_ptr<BrowserLoop> ended(loop);
}
}  // namespace

// The browser owns the loop: a frame at each of its animation frames (it paces them to the display and
// slows them in a hidden tab). The call that starts it leaves by an exception that unwinds the callers'
// stack without running their destructors, and the stack is reused: what the frames need lives on the heap,
// owned by the loop.
int RunWindowed(Host& host, std::shared_ptr<void> owner) {
    auto loop = std::make_unique<BrowserLoop>(BrowserLoop{host, std::move(owner), emscripten_get_now()});
    emscripten_set_main_loop_arg(BrowserFrame, loop.release(), 0, 1);
    return 0;
}
#else
// In the background the picture is only kept up, a few times a second.
static constexpr double kPausedFrame = 0.1;

int RunWindowed(Host& host, std::shared_ptr<void>) {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    while (true) {
        const auto start = SteadyClock::now();
        const double seconds = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
        last = start;
        if (!host.Frame(static_cast<float>(seconds))) return 0;
        const int fps = host.services().scenes.TargetFrameRate();
        const bool paused = host.services().scenes.Paused();
        if (fps <= 0 && !paused) continue;
        const double frame = paused ? kPausedFrame : 1.0 / fps;
        const auto due =
            start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frame));
        std::this_thread::sleep_until(due);
    }
}
#endif

}  // namespace engine
