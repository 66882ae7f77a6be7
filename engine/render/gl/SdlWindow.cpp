#include "engine/render/gl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/RenderError.h"

namespace engine::gl {

static void StartVideo(bool offscreen) {
    // Override priority makes this hint win over an SDL_VIDEODRIVER environment variable.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string why = SDL_GetError();
        if (offscreen) throw RenderError("the offscreen video driver does not start (" + why + ")");
        throw DisplayUnavailable("no display to open a window on (" + why +
                                 "); run with --headless, and add --screenshot FILE to render offscreen");
    }
    // SDL returns null when no driver is running, and a string_view must not be built from null.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // SDL may start on a driver that shows nothing, so a successful start does not prove there is
    // a display. Such a driver is accepted only when the environment names one: "dummy" with
    // SDL_VIDEODRIVER unset counts as no display.
    if (!offscreen && !asked && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable(
            "no display to open a window on (no X11 or Wayland session); run with --headless, and add "
            "--screenshot "
            "FILE to render offscreen");
    }
}

static SDL_GLContext MakeContext(SDL_Window* w) {
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (c) return c;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(w);
}

#ifndef __EMSCRIPTEN__
// No smaller than the layout can show readably, and no larger than the display's usable area (a tall
// portrait window on a small landscape screen would reach past it).
static void FitOnDisplay(SDL_Window* window) {
    SDL_SetWindowMinimumSize(window, SdlWindow::kMinWidth, SdlWindow::kMinHeight);
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int fitW = std::max(SdlWindow::kMinWidth, std::min(w, usable.w));
    const int fitH = std::max(SdlWindow::kMinHeight, std::min(h, usable.h));
    if (fitW == w && fitH == h) return;
    SDL_SetWindowSize(window, fitW, fitH);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}
#endif

SdlWindow::SdlWindow(bool offscreen) : offscreen_(offscreen) {}

void SdlWindow::Open(const HostSettings& settings) {
    if (window_) return;
    StartVideo(offscreen_);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL |
                         (offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow("Swirlkit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, settings.width), std::max(1, settings.height), flags);
    if (window_) context_ = MakeContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("no OpenGL 3.3 or OpenGL ES 3.0 context (" + why + ")");
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!offscreen_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#ifndef __EMSCRIPTEN__
    // A page is the window: it takes the viewport, whatever the phone.
    if (!offscreen_) FitOnDisplay(window_);
#endif
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

SdlWindow::~SdlWindow() {
    if (!window_) return;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Removes the override set by StartVideo, so a later window in the same process can use
    // another driver.
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (offscreen_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    SetFullscreen(!Fullscreen());
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (offscreen_ || fullscreen == Fullscreen()) return;
    // Saved before the switch, because afterwards the window reports its full-screen size.
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // The desktop variant keeps the display's current mode instead of changing its resolution.
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test holds for the mode
    // SetFullscreen uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::WindowedSize(int& width, int& height) const {
    width = windowedWidth_;
    height = windowedHeight_;
}

void SdlWindow::NoteResized() {
    if (!Fullscreen()) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

}  // namespace engine::gl
