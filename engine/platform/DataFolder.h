#pragma once
// The player's profile folder, which holds everything the game keeps between runs, and the files directly in
// it.
//
// Every operation takes a file name, never a path: a name that would reach outside the folder or that file
// systems refuse (see FileName.h) throws InvalidFileName before anything on disk is touched. Names are UTF-8.
// The folder is created (with its parents) by the first write, not when the object is made, so that a run
// that only reads leaves no trace. Writes are atomic and complete on return (AtomicFile.h). Failures throw
// StorageError (or FileNotFoundError from Read).
//
// Threads: the folder belongs to its owner (ThreadOwner.h; in the host, the owner of the host's services,
// which the folder shares), and checking builds abort when another thread calls it. Root and PathOf alone
// read nothing on disk and may be called from any thread: a background writer is handed the paths the
// owner chose and writes them itself (AtomicFile.h), never through the folder.
//
// Only regular files count as files of the folder: a folder, FIFO, device, socket or symbolic link under a
// name is not read (Read throws UnusableFile without blocking), not listed, and does not exist for
// Exists. Links are refused rather than followed because writes replace a link instead of writing
// through it (so a followed link would be read in one place and written in another), and because a link
// can reach a device or a file outside the folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ThreadOwner.h"

namespace engine {

// The environment variables that choose the folder; unset and empty values alike are std::nullopt or "".
struct DataFolderEnvironment {
    std::optional<std::string> swirlkitDataDir;  // SWIRLKIT_DATA_DIR
    std::optional<std::string> xdgDataHome;      // XDG_DATA_HOME
    std::optional<std::string> home;             // HOME

    static DataFolderEnvironment FromProcess();
};

class DataFolder {
public:
    // Where the folder is: the --data-dir value if given, else SWIRLKIT_DATA_DIR, else
    // $XDG_DATA_HOME/swirlkit, else $HOME/.local/share/swirlkit. Empty values count as unset, and a relative
    // XDG_DATA_HOME is ignored as the XDG base-directory rules ask; the first two may be relative to the
    // working folder and come back absolute. Throws StorageError when nothing names a folder (no HOME
    // either).
    static std::filesystem::path Resolve(const std::optional<std::string>& dataDirArgument,
                                         const DataFolderEnvironment& environment);

    // Owned by `owner`; by default by the thread that makes it.
    explicit DataFolder(std::filesystem::path root, ThreadOwner owner = {})
        : root_(std::move(root)), owner_(std::move(owner)) {}

    const std::filesystem::path& Root() const { return root_; }
    // Creates the folder and its parents when missing.
    void EnsureCreated();

    std::filesystem::path PathOf(std::string_view name) const;
    // Whether a regular file of that name is in the folder.
    bool Exists(std::string_view name) const;
    // Whether something that is not a regular file (a folder, FIFO, device, socket or link) has that name.
    bool HoldsOtherThanFile(std::string_view name) const;
    std::vector<std::uint8_t> Read(std::string_view name) const;
    void Write(std::string_view name, std::span<const std::uint8_t> bytes);
    // For tests that inject faults: called with the file name before every Write; whatever it throws
    // fails that write before anything is touched. An empty function removes it.
    void SetBeforeWrite(std::function<void(std::string_view name)> check) {
        owner_.Check("DataFolder::SetBeforeWrite");
        beforeWrite_ = std::move(check);
    }
    // Removes the file; false when there was none.
    bool Delete(std::string_view name);
    // Renames a file of the folder; refuses (StorageError) to replace an existing `to`.
    void Rename(std::string_view from, std::string_view to);
    // Renames whatever has the name `name` (a file, or a folder, FIFO or link in the way) to `name` +
    // `suffix`, or to `name` + `suffix` + ".1" up to ".99" when that is taken, so that a person can still
    // recover it; returns the new name. Throws StorageError when the rename fails or every name is taken.
    std::string MoveAside(std::string_view name, std::string_view suffix);
    // Deletes the temporaries that killed writes left behind (AtomicFile.h's exact naming pattern, regular
    // files only); returns how many.
    int RemoveTemporaryFiles();
    // Names of the regular files directly in the folder that match the shell pattern (fnmatch: '*', '?',
    // [...]; a leading '.' is matched by '*'), in byte order. Empty when the folder does not exist.
    std::vector<std::string> List(std::string_view pattern) const;

private:
    std::filesystem::path root_;
    ThreadOwner owner_;
    std::function<void(std::string_view)> beforeWrite_;
};

}  // namespace engine
