#pragma once
// The ways a save file gets damaged, as a table for tests: each turns a good save file into one kind of
// damage in place.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "game/state/Languages.h"
#include "tests/support/OtherEntries.h"

namespace state_test {

struct Damage {
    const char* label;
    std::function<void(const std::filesystem::path& path)> apply;  // `path` holds a good save first
    bool keepsAFile = true;  // false: a folder, FIFO or link takes the file's place
};

inline void ReplaceBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::remove(path);
    engine::DataFolder(path.parent_path()).Write(path.filename().string(), bytes);
}

inline void ReplaceWith(const std::filesystem::path& path, engine::test::OtherEntry entry) {
    std::filesystem::remove(path);
    engine::test::MakeOtherEntry(path, entry);
}

// A language save whose class-name length prefix claims about 2 GB.
inline std::vector<std::uint8_t> HugeLengthPrefix() {
    std::vector<std::uint8_t> bytes = engine::NrbfWrite(
        engine::NrbfEnum{kLanguagesClassName, std::string(engine::kNrbfGameAssemblyLibrary), 1});
    const std::string_view name = kLanguagesClassName;
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    std::fill(at - 4, at, std::uint8_t{0xFF});
    return bytes;
}

// A value of another type than the one in the file at `path`: a date, or an integer in place of a date.
inline std::vector<std::uint8_t> OtherTypeThanIn(const std::filesystem::path& path) {
    const engine::NrbfValue stored = engine::NrbfRead(engine::ReadWholeFile(path), {{kLanguagesClassName}});
    if (std::holds_alternative<engine::NrbfDateTime>(stored)) return engine::NrbfWrite(std::int32_t{7});
    return engine::NrbfWrite(engine::NrbfDateTime{638000000000000000, engine::NrbfDateKind::Local});
}

inline const std::vector<Damage>& Damages() {
    using engine::test::OtherEntry;
    static const std::vector<Damage> damages = {
        {"RandomBytes",
         [](const auto& p) {
             ReplaceBytes(p, {0x9C, 0x01, 0xFE, 0x33, 0x00, 0x7A, 0x10});
         }},
        {"Truncated",
         [](const auto& p) {
             auto bytes = engine::ReadWholeFile(p);
             bytes.resize(bytes.size() / 2);
             ReplaceBytes(p, bytes);
         }},
        {"Empty", [](const auto& p) { ReplaceBytes(p, {}); }},
        {"WrongType", [](const auto& p) { ReplaceBytes(p, OtherTypeThanIn(p)); }},
        {"HugeLengthPrefix", [](const auto& p) { ReplaceBytes(p, HugeLengthPrefix()); }},
        {"Folder", [](const auto& p) { ReplaceWith(p, OtherEntry::Folder); }, false},
        {"Fifo", [](const auto& p) { ReplaceWith(p, OtherEntry::Fifo); }, false},
        {"Symlink", [](const auto& p) { ReplaceWith(p, OtherEntry::LinkToFile); }, false},
    };
    return damages;
}

}  // namespace state_test
