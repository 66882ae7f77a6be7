/*
 * Reads a file through one descriptor and turns each failure into a FileReadError that starts with
 * the caller's name for the file. The kind and the reported size are checked first, then the bytes
 * are read in blocks against the same limit. Text is returned only once the end is reached, never
 * in part.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/UniqueFd.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw FileReadError(name + ": " + what);
}

std::string Reason() {
    // Must run before another system call can overwrite errno.
    return std::strerror(errno);
}

[[noreturn]] void TooLarge(const std::string& name, std::size_t maxBytes) {
    Fail(name, "larger than " + SizeText(maxBytes) + ", the most the game reads from such a file");
}

void CheckKind(const struct stat& st, const std::string& name, FileKind kind) {
    if (S_ISDIR(st.st_mode)) Fail(name, "is a folder, not a file");
    if (kind == FileKind::Regular && !S_ISREG(st.st_mode))
        Fail(name, "is not a regular file (a FIFO, a device or a socket stands in its place)");
}

}  // namespace

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Only exact multiples are shortened: 1048576 gives "1 MiB", 1048577 gives "1048577 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string ReadFileLimited(const std::filesystem::path& path, const std::string& name, std::size_t maxBytes,
                            FileKind kind) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; with it the open returns and fstat refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::Regular ? O_NONBLOCK : 0);
    const UniqueFd file(::open(path.c_str(), flags));
    if (file.Get() < 0) Fail(name, "cannot be opened (" + Reason() + ")");
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(file.Get(), &st) != 0) Fail(name, "cannot be read (" + Reason() + ")");
    CheckKind(st, name, kind);
    // Refuses an oversized file before any of it is read; pipes and devices have no useful size
    // here and rely on the check in the loop.
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes) TooLarge(name, maxBytes);
    std::string text;
    if (S_ISREG(st.st_mode)) text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(name, "cannot be read (" + Reason() + ")");
        if (n == 0) return text;
        // Still needed for regular files, which may grow after fstat. Testing before the append
        // keeps `text` within maxBytes.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) TooLarge(name, maxBytes);
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace engine
