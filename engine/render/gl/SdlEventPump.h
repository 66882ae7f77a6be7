#pragma once
// Step 1 of the frame in a window: takes SDL's events. Pointer and touch events feed the host's Input
// (SdlInput), a resize updates the screen size in the host settings, F11 and Alt+Enter toggle the
// ScreenMode, which the window then follows (and a change of the window's own goes back into it), losing the
// focus pauses the host (SceneManager::SetPaused) and getting it back resumes it, and closing the window asks
// the host to quit.
#include "engine/input/SdlInput.h"
#include "engine/render/ScreenMode.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/HostSystem.h"

namespace engine::gl {

class SdlEventPump final : public HostSystem {
public:
    SdlEventPump(SdlWindow& window, Input& input, ScreenMode& mode)
        : window_(window), input_(input), mode_(mode) {}
    void PollInput(Services& s) override;
    static bool TogglesFullscreen(const SDL_KeyboardEvent& key);

private:
    void WindowEvent(Services& s, const SDL_WindowEvent& w);
    void UpdateSizes(Services& s);
    void FollowMode();
    SdlWindow& window_;
    SdlInput input_;
    ScreenMode& mode_;
    bool applied_ = false;  // the full-screen state last given to the window
};

}  // namespace engine::gl
