#include "engine/platform/ProfileLock.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__

ProfileLock ProfileLock::Acquire(const fs::path&) {
    return ProfileLock(-1, true);
}

ProfileLock::~ProfileLock() = default;

#else

namespace {

[[noreturn]] void FailLocking(std::string_view what, const fs::path& path, int error) {
    throw StorageError(fmt::format("{} {}: {}", what, path.string(), std::generic_category().message(error)));
}

int Open(const fs::path& file) {
    // O_NONBLOCK: a FIFO under the name must not hang the start. O_NOFOLLOW: as for every file of the
    // profile, a link is refused rather than followed. O_CLOEXEC: a program the game starts (a web
    // browser) must not inherit the lock and keep it after the game ends.
    for (;;) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd >= 0) return fd;
        if (errno != EINTR) FailLocking("Can't open the lock file", file, errno);
    }
}

}  // namespace

ProfileLock ProfileLock::Acquire(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw StorageError(fmt::format("Can't make {}: {}", folder.string(), error.message()));
    const fs::path file = folder / kFileName;
    const int fd = Open(file);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw StorageError(fmt::format("{} is not a regular file; remove it", file.string()));
    }
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) return ProfileLock(fd, true);
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK)
        throw ProfileInUse(fmt::format("{} is locked by another running copy", file.string()));
    if (cause == ENOLCK || cause == EOPNOTSUPP || cause == EINVAL) return ProfileLock(-1, false);
    FailLocking("Can't lock", file, cause);
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

#endif

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), keepsOthersOut_(other.keepsOthersOut_) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    ProfileLock old(std::move(*this));
    fd_ = std::exchange(other.fd_, -1);
    keepsOthersOut_ = other.keepsOthersOut_;
    return *this;
}

}  // namespace engine
