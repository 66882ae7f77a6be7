// Feeds arbitrary text to the scripted-input reader, as --input hands it a file. It must refuse it with
// ScriptError or return events that keep the reader's promises; anything else (a crash, a sanitizer report,
// another exception, a hang, unbounded memory) is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/ScriptedInput.h"

namespace {

// The reader takes a path: hand it the bytes through a pipe, as `--input <(...)` would.
std::string Pipe(const std::uint8_t* data, std::size_t size, int ends[2]) {
    if (::pipe(ends) != 0) std::abort();
    // Inputs beyond a pipe's buffer would block this single thread; libFuzzer's -max_len keeps them below it.
    if (::write(ends[1], data, size) != static_cast<ssize_t>(size)) std::abort();
    ::close(ends[1]);
    return "/proc/self/fd/" + std::to_string(ends[0]);
}

void CheckEvents(const std::vector<engine::ScriptedEvent>& events) {
    if (events.size() > engine::ScriptedInput::kMaxEvents) std::abort();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].frame < 0 || (i > 0 && events[i].frame < events[i - 1].frame)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 60000) return 0;
    int ends[2];
    const std::string path = Pipe(data, size, ends);
    try {
        CheckEvents(engine::ScriptedInput::ParseFile(path));
    } catch (const engine::ScriptError&) {
    }
    ::close(ends[0]);
    return 0;
}
