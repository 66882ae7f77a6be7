#pragma once
// Errors of the player's storage: atomic files, the data folder and the preferences store.
// Every message names the path and the cause, and says what the player or developer can do about it.
#include <stdexcept>

namespace engine {

// A file could not be read, written, renamed or deleted.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file to read does not exist. Distinct so that callers can treat "absent" as a default.
class FileNotFoundError final : public StorageError {
public:
    using StorageError::StorageError;
};

// Something is there but it is not a file the game can use: a folder, a FIFO, a device, a socket, a
// symbolic link, or a file larger than the game ever writes. Nothing was read from it; it is never
// opened in a way that could block. Callers treat it as damaged.
class UnusableFile final : public StorageError {
public:
    using StorageError::StorageError;
};

// A file name that would reach outside the data folder or that file systems refuse; nothing was touched.
class InvalidFileName final : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace engine
