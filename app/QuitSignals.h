#pragma once
// SIGTERM and SIGINT (`kill`, a terminal's Ctrl+C, the session ending) quit the game the normal way, as
// closing the window does: the frame loop ends at the next frame, the window's size is remembered, the
// report and the screenshot are written and every queued save is put on the device before the process
// exits with status 0. A second one that comes before the game is gone ends it at once with the signal's
// usual status, for a quit that hangs (a disk that does not answer).
//
// SDL would turn these signals into its quit event only once its video has started, which a headless run
// never does and a windowed one does only after the profile and the storage are set up; so the game
// handles them itself, from the start of main, and tells SDL to leave them alone.
#include "engine/scene/HostSystem.h"

namespace app {

// Sets the handlers; call once, first thing in main, before SDL starts and before any thread. Handlers
// restart the calls they interrupt, so a save being written is not failed by a signal.
void InstallQuitSignals();

// Asks the scene manager to quit, with an info line naming the signal, in the first frame's input phase
// after a signal came (at once when one came before the host was set up).
class QuitOnSignal : public engine::HostSystem {
public:
    void PollInput(engine::Services& s) override;
};

}  // namespace app
