#pragma once
// The player's profile folder, which holds everything the game keeps between runs, and the files directly in
// it.
//
// Every operation takes a file name, never a path: a name that would reach outside the folder or that file
// systems refuse (see FileName.h) throws InvalidFileName before anything on disk is touched. Names are UTF-8.
// The folder is created (with its parents) by the first write, not when the object is made, so that a run
// that only reads leaves no trace. Writes are atomic and complete on return (AtomicFile.h). Failures throw
// StorageError (or FileNotFoundError from Read); main thread only, like every host service.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // Creates the folder and its parents when missing.
    void EnsureCreated();

    std::filesystem::path PathOf(std::string_view name) const;
    // Whether a regular file (or a link to one) of that name is in the folder.
    bool Exists(std::string_view name) const;
    std::vector<std::uint8_t> Read(std::string_view name) const;
    void Write(std::string_view name, std::span<const std::uint8_t> bytes);
    // Removes the file; false when there was none.
    bool Delete(std::string_view name);
    // Renames a file of the folder; refuses (StorageError) to replace an existing `to`.
    void Rename(std::string_view from, std::string_view to);
    // Names of the regular files directly in the folder that match the shell pattern (fnmatch: '*', '?',
    // [...]; a leading '.' is matched by '*'), in byte order. Empty when the folder does not exist.
    std::vector<std::string> List(std::string_view pattern) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
