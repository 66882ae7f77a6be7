#pragma once
// A POSIX file descriptor that closes itself. Negative means none (a failed open: check Get() < 0 and errno).
#include <unistd.h>

#include <utility>

namespace engine {

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor over (to close it by hand and see the result); this object then holds none.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace engine
