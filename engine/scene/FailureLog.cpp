#include "engine/scene/FailureLog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ErrorText.h"

namespace engine {

void FailureLog::Failed(std::string_view where, std::string_view what) {
    const auto same = std::find_if(open_.begin(), open_.end(),
                                   [&](const Repeating& r) { return r.where == where && r.what == what; });
    if (same != open_.end()) {
        ++same->again;
        same->lastFrame = frame_;
        return;
    }
    log_.Error(FailureText(where, what));
    open_.push_back({std::string(where), std::string(what), 0, frame_, frame_});
}

void FailureLog::EndFrame() {
    ++frame_;
    std::erase_if(open_, [&](Repeating& r) {
        if (frame_ - r.lastFrame > kQuietFrames) {
            if (r.again > 0) WriteCount(r, false);
            return true;
        }
        if (frame_ - r.lineFrame >= kSummaryFrames && r.again > 0) {
            WriteCount(r, true);
            r.again = 0;
            r.lineFrame = frame_;
        }
        return false;
    });
}

void FailureLog::Flush() {
    for (const Repeating& r : open_)
        if (r.again > 0) WriteCount(r, false);
    open_.clear();
}

void FailureLog::WriteCount(const Repeating& r, bool goesOn) {
    log_.Error(r.where + " failed again " + std::to_string(r.again) + (r.again == 1 ? " time" : " times") +
               (goesOn ? " so far: " : ": ") + r.what);
}

}  // namespace engine
