#pragma once
// The error lines of host calls into components that fail. A call that keeps failing the same way (an
// Update that throws every frame) is written once in full, "<where> failed: <what>", and from then on
// counted: "<where> failed again N times: <what>" once it has not failed for kQuietFrames frames, every
// kSummaryFrames frames while it goes on ("... times so far"), and at Flush (the host's end). After a quiet
// stretch, its next failure is written in full again. A failure with other words is another failure.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class FailureLog {
public:
    static constexpr std::int64_t kQuietFrames = 60;      // about a second at 60 frames a second
    static constexpr std::int64_t kSummaryFrames = 3600;  // about a minute

    explicit FailureLog(Log& log) : log_(log) {}

    // `where` names the call: "<Type>.<step> on '<object path>'"; `what` is the failure's message.
    void Failed(std::string_view where, std::string_view what);
    // Ends a frame of the host: writes the counts of failures that went quiet or are due a summary.
    void EndFrame();
    // Writes every count still open.
    void Flush();

private:
    struct Repeating {
        std::string where;
        std::string what;
        std::int64_t again = 0;      // failures not written since the last line about it
        std::int64_t lastFrame = 0;  // when it last failed
        std::int64_t lineFrame = 0;  // when a line about it was last written
    };
    void WriteCount(const Repeating& r, bool goesOn);

    Log& log_;
    std::int64_t frame_ = 0;
    std::vector<Repeating> open_;  // in the order they first failed
};

}  // namespace engine
