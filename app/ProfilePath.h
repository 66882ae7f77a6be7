#pragma once
// Where the player's progress goes (the profile folder, chosen as DataFolder::Resolve says) and whether it
// can hold it, checked before the run starts: a run whose every save would fail must not look like a
// good one. The folder is chosen once per run, and that path is the one the host is handed
// (HostSettings::dataDir): the working folder or the environment changing later moves nothing.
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

// Chooses the folder, checks it, and hands it to the host's settings (`o.host.dataDir`), where the storage
// and everything that keeps the player's progress find it. Returns the problem when the folder cannot hold
// the progress (and hands nothing). Throws as ChooseProfile.
std::optional<std::string> SettleProfile(Options& o);

}  // namespace app
