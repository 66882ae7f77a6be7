#pragma once
// Keeps a second copy of the game off a profile folder that one is already using: two copies would
// overwrite each other's saves (a payout lost) and each would delete the temporaries of the other's
// writes in flight.
//
// The lock is an advisory flock(2) on kFileName in the folder, held for the life of the object. The
// kernel drops it when the process ends however it ends, so the file a killed run leaves behind never
// blocks the next start. Only copies of this game honour it. Where flock does not exist (the web build,
// where one page has the profile) the lock is always granted and holds nothing.
#include <filesystem>
#include <string_view>

#include "engine/platform/StorageError.h"

namespace engine {

// Another process holds the lock on the profile folder; nothing in it was touched.
class ProfileInUse final : public StorageError {
public:
    using StorageError::StorageError;
};

class ProfileLock {
public:
    // Not a stored value's name ("<key>.dat") nor any other file the game keeps in the profile.
    static constexpr std::string_view kFileName = "swirlkit.lock";

    // Creates the folder (and its parents) and the lock file when missing, and takes the lock without
    // waiting. Throws ProfileInUse when another holder has it, StorageError when the folder or the file
    // cannot be made or opened (something other than a regular file under kFileName included). A file
    // system that cannot lock at all (ENOLCK, EOPNOTSUPP) gives a lock that holds nothing: KeepsOthersOut()
    // is false, so that the game still starts there.
    static ProfileLock Acquire(const std::filesystem::path& folder);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    // Releases the lock; the file stays.
    ~ProfileLock();

    // False when the file system could not lock: another copy would not be kept out.
    bool KeepsOthersOut() const { return keepsOthersOut_; }

private:
    ProfileLock(int fd, bool keepsOthersOut) : fd_(fd), keepsOthersOut_(keepsOthersOut) {}
    int fd_ = -1;
    bool keepsOthersOut_ = true;
};

}  // namespace engine
