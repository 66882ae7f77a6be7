#pragma once
// Things other than a regular file under a file's name, as a damaged or hostile profile folder holds them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine::test {

enum class OtherEntry {
    Folder,
    Fifo,
    LinkToFile,    // a link to a regular file beside it, which holds "linked"
    DanglingLink,  // a link to nothing
    LinkLoop,      // a link to itself
};

inline const char* NameOf(OtherEntry e) {
    switch (e) {
        case OtherEntry::Folder:
            return "Folder";
        case OtherEntry::Fifo:
            return "Fifo";
        case OtherEntry::LinkToFile:
            return "LinkToFile";
        case OtherEntry::DanglingLink:
            return "DanglingLink";
        case OtherEntry::LinkLoop:
            return "LinkLoop";
    }
    return "Unknown";
}

inline constexpr OtherEntry kOtherEntries[] = {OtherEntry::Folder, OtherEntry::Fifo, OtherEntry::LinkToFile,
                                               OtherEntry::DanglingLink, OtherEntry::LinkLoop};

// The test names of a suite instantiated over kOtherEntries.
inline std::string OtherEntryTestName(const testing::TestParamInfo<OtherEntry>& info) {
    return NameOf(info.param);
}

// Puts `entry` at `path`; the folder must exist and nothing may be at `path`.
inline void MakeOtherEntry(const std::filesystem::path& path, OtherEntry entry) {
    namespace fs = std::filesystem;
    switch (entry) {
        case OtherEntry::Folder:
            fs::create_directory(path);
            return;
        case OtherEntry::Fifo:
            if (::mkfifo(path.c_str(), 0600) != 0)
                throw std::runtime_error("mkfifo failed for " + path.string());
            return;
        case OtherEntry::LinkToFile: {
            const fs::path target = path.string() + ".target";
            std::ofstream(target) << "linked";
            fs::create_symlink(target.filename(), path);
            return;
        }
        case OtherEntry::DanglingLink:
            fs::create_symlink("nothing-here", path);
            return;
        case OtherEntry::LinkLoop:
            fs::create_symlink(path.filename(), path);
            return;
    }
}

}  // namespace engine::test
