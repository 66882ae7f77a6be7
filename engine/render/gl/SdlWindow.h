#pragma once
// The game's window and its GL context (OpenGL 3.3 core, or OpenGL ES 3.0 where that is what the
// platform offers), as a host service. Offscreen, the window is hidden and SDL's offscreen video driver
// (EGL, e.g. Mesa's llvmpipe) provides the context, so nothing needs a display.
#include <SDL.h>

#include "engine/scene/HostSettings.h"
#include "engine/scene/Services.h"

namespace engine::gl {

class SdlWindow final : public Service {
public:
    // Makes nothing yet: Open does, on the thread that will draw and take SDL's events (SDL's video
    // functions belong to one thread).
    explicit SdlWindow(bool offscreen);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window at the settings' size with its context current on this thread; nothing when it
    // is open already. Throws DisplayUnavailable when a window is asked for and there is no display,
    // RenderError when no GL context can be made; the window stays closed then. Every other call but
    // Offscreen and IsOpen needs the window open.
    void Open(const HostSettings& settings);
    bool IsOpen() const { return window_ != nullptr; }

    bool Offscreen() const { return offscreen_; }
    // Pixels of the drawable (larger than the window's points on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Swap();
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    // The window's size in points the last time it was not full screen (what it goes back to), and what
    // the pump calls when the window changed size.
    void WindowedSize(int& width, int& height) const;
    void NoteResized();
    // Offscreen windows keep the size the host asked for.
    void Resize(int width, int height);

    // The smallest window, points: every control of the game's layout stays readable above it.
    static constexpr int kMinWidth = 420, kMinHeight = 640;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_;
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine::gl
