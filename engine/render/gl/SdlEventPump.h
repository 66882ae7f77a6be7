#pragma once
// Step 1 of the frame in a window: takes SDL's events. Pointer and touch events feed the host's Input
// (SdlInput), a resize updates the screen size in the host settings, F11 and Alt+Enter toggle full
// screen, losing the focus pauses the host (SceneManager::SetPaused) and getting it back resumes it, and
// closing the window asks the host to quit.
#include "engine/input/SdlInput.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/HostSystem.h"

namespace engine::gl {

class SdlEventPump final : public HostSystem {
public:
    SdlEventPump(SdlWindow& window, Input& input) : window_(window), input_(input) {}
    void PollInput(Services& s) override;
    static bool TogglesFullscreen(const SDL_KeyboardEvent& key);

private:
    void WindowEvent(Services& s, const SDL_WindowEvent& w);
    void UpdateSizes(Services& s);
    SdlWindow& window_;
    SdlInput input_;
};

}  // namespace engine::gl
