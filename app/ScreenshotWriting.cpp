/*
 * Writes the PNG on another thread and keeps the outcome in a future, where an empty text means
 * success.
 */
#include "app/ScreenshotWriting.h"

#include <iostream>
#include <utility>

namespace app {

ScreenshotWriting::~ScreenshotWriting() {
    if (error_.valid()) error_.wait();
}

void ScreenshotWriting::Start(engine::Screenshot shot, std::filesystem::path file) {
    // The picture and path move into the task, which therefore needs nothing from the caller's
    // variables. launch::async makes it start now instead of waiting for get.
    error_ = std::async(std::launch::async, [shot = std::move(shot), file = std::move(file)] {
        std::string error;
        shot.Write(file, error);
        return error;
    });
}

bool ScreenshotWriting::Finish() {
    if (!error_.valid()) return true;
    // get empties the future, so the destructor then has nothing to wait for.
    const std::string error = error_.get();
    if (error.empty()) return true;
    std::cerr << "swirlkit: " << error << "\n";
    return false;
}

}  // namespace app
