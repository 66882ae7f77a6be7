#pragma once
// The desktop window's size and full-screen state, kept in the profile folder as "window.json"
// ({"width": 540, "height": 960, "fullscreen": false}): the window opens as the player left it. The size
// is the window's size in points when it is not full screen. The file is read as every JSON file from
// outside the game is: at most kWindowFileMaxBytes, opened without blocking, nested no deeper than
// engine::kJsonDepthLimit. A file that cannot be read or does not fit is a warning naming it, and the
// window opens at its default size; --size on the command line wins over it.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class DataFolder;
class Host;
class Log;
}  // namespace engine

namespace app {

struct Options;

struct WindowPlacement {
    int width = 0, height = 0;  // points, 1..4096
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowFile = "window.json";
inline constexpr std::size_t kWindowFileMaxBytes = 4096;

// The placement in a file's text; nothing (and a warning naming `file` and the problem) when it does not fit.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, const std::string& file,
                                                    engine::Log& log);
std::string WindowPlacementText(const WindowPlacement& placement);

// Reads and writes the profile's file; a failed write is a warning, the game goes on.
std::optional<WindowPlacement> LoadWindowPlacement(const engine::DataFolder& profile, engine::Log& log);
void SaveWindowPlacement(engine::DataFolder& profile, const WindowPlacement& placement, engine::Log& log);

// For a windowed run, before the window is made: the profile's placement, and its size in the host's
// settings unless --size gave one. Nothing headless.
std::optional<WindowPlacement> RestoreWindowSize(engine::Host& host, const Options& o);
// Once the window is made: full screen as it was left.
void RestoreFullscreen(engine::Host& host, const std::optional<WindowPlacement>& placement);
// After a windowed run: the window's size and full-screen state into the profile.
void RememberWindow(engine::Host& host, const Options& o);

}  // namespace app
