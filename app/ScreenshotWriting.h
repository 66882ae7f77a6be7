#pragma once
// The screenshot of a run (--screenshot FILE), its PNG written on a helper thread while the host ends:
// encoding the picture takes about as long as tearing the host down.
#include <filesystem>
#include <future>
#include <string>

#include "engine/render/InstallRendering.h"

namespace app {

class ScreenshotWriting {
public:
    ScreenshotWriting() = default;
    ScreenshotWriting(const ScreenshotWriting&) = delete;
    ScreenshotWriting& operator=(const ScreenshotWriting&) = delete;
    ~ScreenshotWriting();  // waits for a writing still going

    void Start(engine::Screenshot shot, std::filesystem::path file);
    // Waits for the writing; false, with the reason on stderr, when the file could not be written. True
    // when nothing was started.
    bool Finish();

private:
    std::future<std::string> error_;
};

}  // namespace app
