#include "engine/platform/DataFolder.h"

#include <fnmatch.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileName.h"
#include "engine/platform/StorageError.h"
#include "engine/platform/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Copies the value out, because the storage getenv points to may change with a later change of the
// environment.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool IsSet(const std::optional<std::string>& value) {
    return value.has_value() && !value->empty();
}

// Being noreturn lets Delete end in a call to this without a return value after it.
[[noreturn]] void Fail(std::string_view what, const fs::path& path, const std::error_code& error) {
    throw StorageError(fmt::format("{} {}: {}", what, path.string(), error.message()));
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
    return {Variable("SWIRLKIT_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

fs::path DataFolder::Resolve(const std::optional<std::string>& dataDirArgument,
                             const DataFolderEnvironment& environment) {
    if (IsSet(dataDirArgument)) return fs::absolute(*dataDirArgument);
    if (IsSet(environment.swirlkitDataDir)) return fs::absolute(*environment.swirlkitDataDir);
    // A relative value falls through to HOME: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/swirlkit.
    if (IsSet(environment.xdgDataHome) && fs::path(*environment.xdgDataHome).is_absolute())
        return fs::path(*environment.xdgDataHome) / "swirlkit";
    if (IsSet(environment.home)) return fs::path(*environment.home) / ".local" / "share" / "swirlkit";
    throw StorageError(
        "Can't find the profile folder: HOME is not set; pass --data-dir DIR or set SWIRLKIT_DATA_DIR");
}

void DataFolder::EnsureCreated() {
    owner_.Check("DataFolder::EnsureCreated");
    std::error_code error;
    fs::create_directories(root_, error);
    if (error) Fail("Can't create the profile folder", root_, error);
}

fs::path DataFolder::PathOf(std::string_view name) const {
    if (const auto problem = FileNameProblem(name))
        throw InvalidFileName(
            fmt::format("Can't use {} as a file name in {}: {}; choose a name of one file "
                        "directly inside the folder",
                        QuotedForLog(name), root_.string(), *problem));
    // Joining an absolute path would discard root_, so this line depends on FileNameProblem having
    // refused every '/'.
    return root_ / fs::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    owner_.Check("DataFolder::Exists");
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(PathOf(name), error));
}

bool DataFolder::HoldsOtherThanFile(std::string_view name) const {
    owner_.Check("DataFolder::HoldsOtherThanFile");
    std::error_code error;
    const fs::file_status status = fs::symlink_status(PathOf(name), error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

std::vector<std::uint8_t> DataFolder::Read(std::string_view name) const {
    owner_.Check("DataFolder::Read");
    return ReadWholeFile(PathOf(name));
}

void DataFolder::Write(std::string_view name, std::span<const std::uint8_t> bytes) {
    owner_.Check("DataFolder::Write");
    const fs::path path = PathOf(name);
    if (beforeWrite_) beforeWrite_(name);
    EnsureCreated();
    WriteFileAtomically(path, bytes);
}

bool DataFolder::Delete(std::string_view name) {
    owner_.Check("DataFolder::Delete");
    const fs::path path = PathOf(name);
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    Fail("Can't delete", path, std::error_code(errno, std::generic_category()));
}

void DataFolder::Rename(std::string_view from, std::string_view to) {
    owner_.Check("DataFolder::Rename");
    const fs::path source = PathOf(from);
    const fs::path target = PathOf(to);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)))
        throw StorageError(
            fmt::format("Can't rename {} to {}: the target exists", source.string(), target.string()));
    fs::rename(source, target, error);
    if (error) Fail("Can't rename " + source.string() + " to", target, error);
}

std::string DataFolder::MoveAside(std::string_view name, std::string_view suffix) {
    owner_.Check("DataFolder::MoveAside");
    constexpr int kMaxCopies = 100;
    for (int n = 0; n < kMaxCopies; ++n) {
        std::string aside = fmt::format("{}{}", name, suffix);
        if (n > 0) aside += fmt::format(".{}", n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(PathOf(aside), error))) continue;
        Rename(name, aside);
        return aside;
    }
    throw StorageError(fmt::format("Can't move {} aside: {} copies named {}{} are already in {}; remove them",
                                   QuotedForLog(name), kMaxCopies, name, suffix, root_.string()));
}

int DataFolder::RemoveTemporaryFiles() {
    owner_.Check("DataFolder::RemoveTemporaryFiles");
    int removed = 0;
    for (const std::string& name : List("*"))
        if (IsTemporaryFileName(name) && Delete(name)) ++removed;
    return removed;
}

std::vector<std::string> DataFolder::List(std::string_view pattern) const {
    owner_.Check("DataFolder::List");
    const std::string glob(pattern);
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (it->symlink_status(typeError).type() == fs::file_type::regular &&
            ::fnmatch(glob.c_str(), name.c_str(), 0) == 0)
            names.push_back(name);
    }
    if (error && error != std::errc::no_such_file_or_directory) Fail("Can't list", root_, error);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
