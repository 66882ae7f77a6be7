#include "app/ProfilePath.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/CommandLine.h"
#include "engine/platform/DataFolder.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Named(const ProfilePath& p) {
    return "the profile folder '" + p.folder.string() + "' (" + p.source + ")";
}

// The folder itself when it exists, else its nearest existing parent; nothing when even that fails.
std::optional<fs::path> NearestExisting(const fs::path& folder, std::error_code& ec) {
    // With only /home/a existing, /home/a/x/y is tried first, then /home/a/x, then /home/a, which
    // is returned. The type none means that the status itself failed, and ec keeps the reason for
    // the message.
    for (fs::path p = folder;; p = p.parent_path()) {
        const fs::file_status st = fs::status(p, ec);
        if (st.type() != fs::file_type::not_found)
            return st.type() == fs::file_type::none ? std::nullopt : std::optional(p);
        // The root is its own parent, so without this stop the loop would not end.
        if (!p.has_relative_path()) return std::nullopt;
    }
}

// Makes and removes an empty folder in `folder`: permission bits alone do not tell (a read-only mount, a
// root user, /proc), and the probe leaves nothing behind.
std::optional<std::string> CannotWriteInto(const fs::path& folder) {
    // mkdtemp replaces the six X in place with a unique ending, so it needs a buffer it may change
    // and does not collide with an existing name.
    std::string probe = (folder / ".swirlkit-probe-XXXXXX").string();
    if (::mkdtemp(probe.data()) == nullptr) return std::strerror(errno);
    ::rmdir(probe.c_str());
    return std::nullopt;
}

}  // namespace

ProfilePath ChooseProfile(const Options& o) {
    const auto environment = engine::DataFolderEnvironment::FromProcess();
    const bool fromArgument = o.dataDir && !o.dataDir->empty();
    const bool fromEnvironment =
        !fromArgument && environment.swirlkitDataDir && !environment.swirlkitDataDir->empty();
#ifdef __EMSCRIPTEN__
    // The page's profile folder, at a fixed place of its file system (web/index.html keeps it in IndexedDB).
    if (!fromArgument && !fromEnvironment) return {"/profile", "the page's"};
#endif
    return {engine::DataFolder::Resolve(o.dataDir, environment), fromArgument      ? "--data-dir"
                                                                 : fromEnvironment ? "SWIRLKIT_DATA_DIR"
                                                                                   : "the default"};
}

std::optional<std::string> ProfileProblem(const ProfilePath& profile) {
    std::error_code ec;
    const std::optional<fs::path> existing = NearestExisting(profile.folder, ec);
    if (!existing) return Named(profile) + " cannot be reached (" + ec.message() + ")";
    // A file in the middle of the path ends up here too: for /home/a/f/x with f a file, x counts
    // as not found and the walk stops at f. Comparing with profile.folder tells whether the
    // profile itself or something above it is in the way.
    if (!fs::is_directory(*existing, ec)) {
        if (*existing == profile.folder) return Named(profile) + " is a file, not a folder";
        return Named(profile) + " cannot be made: '" + existing->string() + "' is a file";
    }
    if (const auto reason = CannotWriteInto(*existing)) {
        if (*existing == profile.folder) return Named(profile) + " cannot be written (" + *reason + ")";
        return Named(profile) + " cannot be made in '" + existing->string() + "' (" + *reason + ")";
    }
    return std::nullopt;
}

std::optional<std::string> SettleProfile(Options& o) {
    const ProfilePath profile = ChooseProfile(o);
    if (auto problem = ProfileProblem(profile)) return problem;
    o.host.dataDir = profile.folder.string();
    return std::nullopt;
}

}  // namespace app
