#pragma once
// Where the player's progress goes (the profile folder, chosen as DataFolder::Resolve says) and whether it
// can hold it, checked before the run starts: a run whose every save would fail must not look like a
// good one.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options;

// The folder and what chose it ("--data-dir", "SWIRLKIT_DATA_DIR" or "the default").
struct ProfilePath {
    std::filesystem::path folder;
    std::string source;
};

// Throws std::runtime_error when nothing names a folder (no HOME either).
ProfilePath ChooseProfile(const Options& o);

// Why the folder cannot hold the progress, or nothing when it can: it must be a folder the game may write
// into, or not exist yet below a folder it may write into (the storage makes it when it locks it at
// start). Leaves nothing behind: whether the game may write there is found by making and removing an
// empty folder.
std::optional<std::string> ProfileProblem(const ProfilePath& profile);

}  // namespace app
