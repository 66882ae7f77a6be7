// Feeds arbitrary text to the readers of the JSON files the platform layer reads: the content's videos.json,
// and the profile's window.json and reminders.json. Each must take it or refuse it with a warning and its
// defaults; anything else (a crash, a sanitizer report, an exception, a hang, unbounded memory) is a finding.
// What they take must be within their documented ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/VideoCatalogue.h"

namespace {

// The folders of the whole run: an empty content folder (a card's strip is looked for in it, and is never
// there) and a profile that reminders.json is written into for each input. Removed at the end.
struct Folders {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("swirlkit-fuzz-" + std::to_string(::getpid()));
    std::filesystem::path content = root / "content", profile = root / "profile";
    Folders() {
        std::filesystem::create_directories(content);
        std::filesystem::create_directories(profile);
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const Folders& Run() {
    static const Folders folders;
    return folders;
}

bool Within(float v, double lo, double hi) {
    return v >= lo && v <= hi;
}

void Videos(std::string_view text, engine::Log& log) {
    const auto c = engine::ParseVideoCatalogue(text, "videos.json", Run().content, log);
    if (!Within(c.readyDelay, 0, engine::kMaxVideoSeconds) ||
        !Within(c.skipDelay, 0, engine::kMaxVideoSeconds))
        std::abort();
    for (const auto& p : c.placements)
        if (!(p.length > 0.0f) || !Within(p.length, 0, engine::kMaxVideoSeconds)) std::abort();
    if (!c.cards.empty()) std::abort();  // no strip exists in the content folder
}

void CheckPlacement(const std::optional<app::WindowPlacement>& p) {
    if (p && (p->width < 1 || p->height < 1 || p->width > 4096 || p->height > 4096)) std::abort();
}

// The text as it comes, and as the profile's file: within the file's size limit the file reads as its text
// does, beyond it not at all.
void Window(std::string_view text, engine::Log& log) {
    const auto parsed = app::ParseWindowPlacement(std::string(text), "window.json", log);
    CheckPlacement(parsed);
    std::ofstream(Run().profile / app::kWindowFile, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const engine::DataFolder folder(Run().profile);
    const auto expected = text.size() <= app::kWindowFileMaxBytes ? parsed : std::nullopt;
    if (app::LoadWindowPlacement(folder, log) != expected) std::abort();
}

void Reminders(std::string_view text, engine::Log& log) {
    std::ofstream(Run().profile / engine::Notifications::kFile, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    engine::DataFolder folder(Run().profile);
    const engine::Notifications reminders(log, &folder, nullptr, nullptr);
    (void)reminders.Pending();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log log;
    Videos(text, log);
    Window(text, log);
    Reminders(text, log);
    return 0;
}
