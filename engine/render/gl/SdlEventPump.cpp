#include "engine/render/gl/SdlEventPump.h"

namespace engine::gl {

void SdlEventPump::UpdateSizes(Services& s) {
    // An offscreen window keeps the size the host asked for, so nothing is read back from it.
    if (window_.Offscreen()) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    window_.DrawableSize(pw, ph);
    window_.WindowSize(ww, wh);
    s.settings.width = std::max(1, pw);
    s.settings.height = std::max(1, ph);
    input_.SetSizes(pw, ph, ww, wh);
}

bool SdlEventPump::TogglesFullscreen(const SDL_KeyboardEvent& key) {
    // Holding a key sends repeated key-down events; without this test a held F11 would keep
    // flipping the mode.
    if (key.repeat) return false;
    const bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                          (key.keysym.mod & KMOD_ALT) != 0;
    return key.keysym.sym == SDLK_F11 || altEnter;
}

void SdlEventPump::WindowEvent(Services& s, const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSizes(s);
            window_.NoteResized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The state is tested before it is set, so a repeated focus event logs nothing.
            if (!s.scenes.Paused()) s.log.Info("paused: the window lost the focus");
            s.scenes.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (s.scenes.Paused()) s.log.Info("resumed: the window has the focus");
            s.scenes.SetPaused(false);
            break;
        default:
            break;
    }
}

void SdlEventPump::PollInput(Services& s) {
    UpdateSizes(s);
    input_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            s.scenes.Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            WindowEvent(s, e.window);
        } else if (e.type == SDL_KEYDOWN && TogglesFullscreen(e.key)) {
            mode_.Toggle();
        } else {
            input_.Handle(e);
        }
    }
    FollowMode();
}

void SdlEventPump::FollowMode() {
    if (mode_.Fullscreen() != applied_)
        window_.SetFullscreen(mode_.Fullscreen());
    else if (!window_.Offscreen() && window_.Fullscreen() != applied_)
        mode_.SetFullscreen(window_.Fullscreen());
    applied_ = mode_.Fullscreen();
}

}  // namespace engine::gl
