#include "app/QuitSignals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

namespace app {

namespace {

// The one thing a signal handler may touch: which signal came first, 0 before any did. A process-wide
// value because the handler is process-wide; a lock-free atomic, so the handler may write it.
std::atomic<int> quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int sig) {
    int none = 0;
    if (quitSignal.compare_exchange_strong(none, sig)) return;
    // Already quitting: the signal's own action, at once.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void InstallQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitOnSignal::PollInput(engine::Services& s) {
    const int sig = quitSignal.load();
    if (sig == 0 || s.scenes.QuitRequested()) return;
    s.log.Info(std::string("quitting: ") + (sig == SIGTERM  ? "SIGTERM"
                                            : sig == SIGINT ? "SIGINT"
                                                            : "a signal"));
    s.scenes.Quit();
}

}  // namespace app
