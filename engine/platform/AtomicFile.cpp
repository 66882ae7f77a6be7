/*
 * Replaces files so that a reader finds either the old content or the new, and reads files back
 * under a size limit. Writing goes through a temporary in the target's own folder: fill, sync,
 * close, rename over the target, then sync the folder. Reading checks the entry before and after
 * opening it and accepts only regular files. System errors become StorageError with a hint on what
 * to do, while a wrong kind of file or one that is too large becomes UnusableFile.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/UniqueFd.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string_view Remedy(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "free some disk space and try again";
        case EACCES:
        case EPERM:
        case EROFS:
            return "check that the folder is writable by this user";
        default:
            return "check the folder and the device";
    }
}

// Takes the error number as an argument, so callers capture errno before the formatting here can
// change it.
[[noreturn]] void Fail(std::string_view what, const fs::path& path, int err) {
    throw StorageError(
        fmt::format("{} {}: {}; {}", what, path.string(), std::generic_category().message(err), Remedy(err)));
}

// The tail of a temporary's name: the marker, then as many random letters or digits as mkostemp fills in.
constexpr std::string_view kTemporaryMarker = ".tmp-";
// Must match the run of X that mkostemp replaces; IsTemporaryFileName relies on the same length.
constexpr std::size_t kTemporaryRandomLength = 6;

// Names the temporary after the target (at most 64 bytes of it, cut on a character boundary) so that a
// leftover from a kill shows what it was for.
std::string TemporaryTemplate(const fs::path& target) {
    std::string name = target.filename().string();
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character fills bytes
    // 63 and 64, name[64] is such a byte, so keep drops to 63 and the whole character is left out.
    std::size_t keep = std::min<std::size_t>(name.size(), 64);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
    // The temporary has to share the target's folder because rename cannot move a file between
    // file systems. For "data/save.json" the template is "data/.save.json.tmp-XXXXXX".
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return (folder / ("." + name + std::string(kTemporaryMarker) + std::string(kTemporaryRandomLength, 'X')))
        .string();
}

// write may accept only part of the data: if 4 of 10 bytes go through, the next round offers the 6
// from offset 4. A call interrupted by a signal is repeated.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n <= 0) Fail("Can't write", path, n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the data is safe there.
void SyncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Can't open the folder", folder, errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) Fail("Can't sync the folder", folder, errno);
}

// A temporary file next to the target that removes itself unless it was renamed into place.
class TemporaryFile {
public:
    // name_ must be declared before fd_: members are initialised in that order, and mkostemp
    // writes the final name into name_. The file is created with mode 0600, which the target takes
    // on after the rename.
    explicit TemporaryFile(const fs::path& target)
        : name_(TemporaryTemplate(target)), fd_(::mkostemp(name_.data(), O_CLOEXEC)) {
        if (fd_.Get() < 0) Fail("Can't create a temporary file for", target, errno);
    }
    ~TemporaryFile() {
        if (!renamed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Fill(std::span<const std::uint8_t> bytes, const fs::path& target) {
        WriteAll(fd_.Get(), bytes, target);
        // Has to precede the rename; otherwise a power loss could leave the target's name on a
        // file whose data never reached the disk.
        if (::fsync(fd_.Get()) != 0) Fail("Can't flush", target, errno);
        // Closed by hand because close can still report a write error, which a destructor would
        // have no way to pass on.
        if (::close(fd_.Release()) != 0) Fail("Can't finish writing", target, errno);
    }
    void RenameOver(const fs::path& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) Fail("Can't replace", target, errno);
        // The temporary name is gone now, so the destructor has nothing to unlink.
        renamed_ = true;
    }

private:
    std::string name_;
    UniqueFd fd_;
    bool renamed_ = false;
};

}  // namespace

// An exception from Fill or RenameOver leaves the old target in place and removes the temporary.
// One from SyncFolder comes after the replacement, so the new content is already visible.
void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary(path);
    temporary.Fill(bytes, path);
    temporary.RenameOver(path);
    SyncFolder(path);
}

bool IsTemporaryFileName(std::string_view fileName) {
    const std::size_t tail = kTemporaryMarker.size() + kTemporaryRandomLength;
    // The shortest match has 13 characters: the dot, one character of the target's name, the five
    // of the marker and six random ones, as in ".a.tmp-Ab12Cd".
    if (fileName.size() < 2 + tail || fileName.front() != '.') return false;
    const std::string_view random = fileName.substr(fileName.size() - kTemporaryRandomLength);
    const bool alphanumeric = std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    return alphanumeric &&
           fileName.substr(fileName.size() - tail, kTemporaryMarker.size()) == kTemporaryMarker;
}

namespace {

[[noreturn]] void FailTooLarge(const fs::path& path, std::size_t maxBytes) {
    throw UnusableFile(
        fmt::format("Can't read {}: it holds more than the {} bytes a file of the game may hold; "
                    "move it out of the folder",
                    path.string(), maxBytes));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

[[noreturn]] void FailNotAFile(const fs::path& path, const char* kind) {
    throw UnusableFile(
        fmt::format("Can't read {}: it is {}, and the game keeps only regular files there; "
                    "move it out of the folder",
                    path.string(), kind));
}

// Looks before opening, so that opening can never block (a FIFO) or touch a device; the descriptor is
// checked again after opening, in case the entry was replaced in between.
void CheckEntry(const fs::path& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so the link itself is seen and refused.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) throw FileNotFoundError("No such file: " + path.string());
        Fail("Can't read", path, errno);
    }
    if (!S_ISREG(info.st_mode)) FailNotAFile(path, KindOf(info.st_mode));
}

void CheckOpened(const UniqueFd& fd, const fs::path& path, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("Can't read", path, errno);
    if (!S_ISREG(info.st_mode)) FailNotAFile(path, KindOf(info.st_mode));
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) FailTooLarge(path, maxBytes);
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
    CheckEntry(path);
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the entry's place since the
    // check, and O_NOFOLLOW makes a link there fail with ELOOP.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.Get() < 0 && errno == ENOENT) throw FileNotFoundError("No such file: " + path.string());
    if (fd.Get() < 0 && errno == ELOOP) FailNotAFile(path, "a symbolic link");
    if (fd.Get() < 0) Fail("Can't open", path, errno);
    CheckOpened(fd, path, maxBytes);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Can't read", path, errno);
        if (n == 0) return bytes;
        // Checked for every chunk because the file may grow after its size was taken. With a limit
        // of 20000, chunks of 16384 and 4000 bytes make 20384 and are refused; exactly 20000
        // passes.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) FailTooLarge(path, maxBytes);
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

}  // namespace engine
