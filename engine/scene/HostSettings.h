#pragma once
// What the command line (or a test) tells the host about the device and the run.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace engine {

enum class AdsMode { Ready, Unready, Off };

struct HostSettings {
    bool headless = false;
    std::optional<std::uint64_t> seed;        // none: a random seed
    std::string dataDir;                      // the profile folder, absolute (DataFolder::Resolve)
    std::optional<std::string> systemLanguage;  // none: ask the device
    std::optional<DateTime> clockStart;       // none: the system clock
    bool networkReachable = true;
    AdsMode ads = AdsMode::Ready;
    int width = 540;                          // current window or offscreen size, pixels; the window
    int height = 960;                         // backend keeps it up to date on resize
    float fixedFrameTime = 1.0f / 60.0f;      // headless frame time, seconds

    // The screen in pixels, each side at least 1 (a minimised window reports 0): what layout, pointer
    // rays and projections divide by.
    Vec2 ScreenSize() const {
        return {static_cast<float>(width > 1 ? width : 1), static_cast<float>(height > 1 ? height : 1)};
    }
};

}  // namespace engine
