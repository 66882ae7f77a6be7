#pragma once
// Whether the game wants its window full screen, as a host service of every rendering mode. The window
// backend follows it (F11 and Alt+Enter toggle it too, and a change the window makes by itself is taken
// back into it); without a window it only keeps the choice. The window's state at the end of a windowed
// run is what the profile remembers (app/WindowPlacement.h).
#include "engine/scene/Services.h"

namespace engine {

class ScreenMode final : public Service {
public:
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on) { fullscreen_ = on; }
    void Toggle() { fullscreen_ = !fullscreen_; }

private:
    bool fullscreen_ = false;
};

}  // namespace engine
