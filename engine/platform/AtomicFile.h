#pragma once
// Whole-file writes that a crash cannot tear, and whole-file reads.
//
// WriteFileAtomically replaces the file at `path` so that, whatever happens (an exception, a kill, a power
// cut once the call has returned), the path holds either the complete old content or the complete new one:
// the bytes go to a temporary file in the same folder (a hidden name starting with "."), which is flushed to
// the device (fsync), renamed over the target and made durable by syncing the folder. The write is complete
// on return. The new file is private to the user (mode 0600). A symbolic link at `path` is replaced, not
// followed.
//
// Failures throw StorageError naming the path, the cause and a remedy (full disk, permissions). A failure
// before the rename leaves the old file untouched and removes the temporary; the old file is never deleted
// first. The folder must exist.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/StorageError.h"

namespace engine {

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Whether `fileName` has the exact form of the temporaries above: "." + (up to 64 bytes of) the target's
// name + ".tmp-" + six letters or digits. Such a file outlives its write only when the process was
// killed before the rename; nothing else in a folder of the game is named so.
bool IsTemporaryFileName(std::string_view fileName);

// Larger files are refused: nothing the game keeps comes near it, and it bounds what a bad file can allocate.
inline constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

// The whole content of the regular file at `path`. Never blocks on what is there and never follows a
// symbolic link in the last part of the path. Throws FileNotFoundError when nothing is there,
// UnusableFile when it is not a regular file (a folder, a FIFO, a device, a socket, a link) or holds
// more than `maxBytes`, and StorageError when it cannot be read (an I/O error, no permission).
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path,
                                        std::size_t maxBytes = kMaxReadBytes);

}  // namespace engine
