#pragma once
// The game's window and its GL context (OpenGL 3.3 core, or OpenGL ES 3.0 where that is what the
// platform offers), as a host service. Offscreen, the window is hidden and SDL's offscreen video driver
// (EGL, e.g. Mesa's llvmpipe) provides the context, so nothing needs a display.
#include <SDL.h>

#include <exception>
#include <thread>

#include "engine/scene/HostSettings.h"
#include "engine/scene/Services.h"

namespace engine::gl {

class SdlWindow final : public Service {
public:
    // InBackground (offscreen only) opens the window and its context on a thread of their own, so that
    // the caller goes on (loading the scene) meanwhile: most of a rendered run's start-up is the GL
    // driver's. The first call that needs the window waits for it (Ready), and the context is current
    // on the waiting thread from then on.
    enum class Start { Now, InBackground };

    // Throws DisplayUnavailable when a window is asked for and there is no display, RenderError when no
    // GL context can be made (started in the background: Ready throws them).
    SdlWindow(const HostSettings& settings, bool offscreen, Start start = Start::Now);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Offscreen() const { return offscreen_; }
    // Waits for a background start and makes the context current on the calling thread; throws what
    // the start threw, every time it is asked. Immediate when started now or already waited for.
    void Ready() const;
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
    void Open(const HostSettings& settings);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_;
    bool opened_ = false;  // the window and context exist (and are the destructor's to end)
    mutable std::thread starter_;
    mutable std::exception_ptr failure_;
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine::gl
