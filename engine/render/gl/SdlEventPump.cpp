#include "engine/render/gl/SdlEventPump.h"

namespace engine::gl {

void SdlEventPump::UpdateSizes(Services& s) {
    if (window_.Offscreen()) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    window_.DrawableSize(pw, ph);
    window_.WindowSize(ww, wh);
    s.settings.width = std::max(1, pw);
    s.settings.height = std::max(1, ph);
    input_.SetSizes(pw, ph, ww, wh);
}

void SdlEventPump::PollInput(Services& s) {
    UpdateSizes(s);
    input_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            s.scenes.Quit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateSizes(s);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            window_.ToggleFullscreen();
        } else {
            input_.Handle(e);
        }
    }
}

}  // namespace engine::gl
