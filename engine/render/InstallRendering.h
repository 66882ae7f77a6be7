#pragma once
// Puts rendering into a host.
//   Null       no device: assets load (CPU data), OnGUI and the overlay passes run, nothing is drawn.
//              Graphics is a NullGraphics.
//   Window     an SDL window with an OpenGL 3.3 core context (resizable, high-DPI aware, vsync, F11 or
//              Alt+Enter for full screen) and SDL's event pump feeding Input; closing the window quits,
//              losing its focus pauses the host (SceneManager::SetPaused) until it comes back.
//   Offscreen  the same renderer on SDL's offscreen video driver (EGL): for screenshots and tests
//              without a display. Input comes from scripted events only.
// Every mode registers the asset loaders (RenderAssets.h) and adds the services OverlayPasses, Gui and
// Graphics. The screen size is the host settings' width and height (kept up to date in a window).
// Throws DisplayUnavailable (Window without a display) or RenderError (no GL context).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

#include "engine/render/gl/RenderError.h"

namespace engine {

class Host;
class Services;

enum class RenderMode { Null, Window, Offscreen };

void InstallRendering(Host& host, RenderMode mode);

// InstallRendering in two halves, so that the first scene can build while the window and its GL context
// open (most of a rendered start-up is the GL driver's own).
// BeginRendering adds the asset loaders and the services that need no GL, and, with a window, the
// window, not yet open.
void BeginRendering(Host& host, RenderMode mode);
// Opens the window on this thread (the one that will draw and take SDL's events) while `meanwhile`
// runs on a helper thread that owns the host's services while it runs (RunBeside.h), then adds Graphics
// and the systems that take the window's events and draw, each in its phase (HostSystem.h), so systems
// added before or after run where they belong. `meanwhile` may use any service, but must not add
// services or systems, nor call SDL's video functions; this thread touches nothing of the host's while
// it runs (checking builds abort when it does). Without a window to open (Null mode, or open already)
// `meanwhile` runs on this thread. Rethrows the window's failure (DisplayUnavailable, RenderError) after
// `meanwhile` has ended, else what `meanwhile` threw.
void FinishRendering(Host& host, const std::function<void()>& meanwhile = {});

// The last rendered frame, read back, to be written now or later on any thread.
struct Screenshot {
    int width = 0, height = 0;    // pixels
    std::vector<Color32> pixels;  // bottom row first
    // Writes it as a PNG; false, with the reason in `error`, when the file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;
};
// Nothing, with an error line in the log saying why, when nothing was rendered (Null mode, or no frame
// yet).
std::optional<Screenshot> TakeScreenshot(Services& services);
// Takes and writes it; false, with an error line in the log saying why, when either fails.
bool SaveScreenshot(Services& services, const std::filesystem::path& file);

// Runs the host's frames in the window until quit: frame times measured on the steady clock (at most
// 0.25 s), presented with vsync and held to the target frame rate (SceneManager::TargetFrameRate; 0 or
// less means as fast as the display allows). Returns 0. `owner` holds what the host needs (the host
// itself, the registry it refers to): kept until the loop ends. On the web the browser runs the loop, one
// frame at each of its animation frames: the call leaves by unwinding the stack (the caller's next
// statement never runs), and `owner` lives until the game quits.
int RunWindowed(Host& host, std::shared_ptr<void> owner = nullptr);

}  // namespace engine
