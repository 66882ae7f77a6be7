#pragma once
// Reading a whole file that comes from outside the program (content files, scripted input) with a bound
// on its size, so that a hostile or mistaken file can neither hang the reader nor fill the memory.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// The file cannot be read as asked. The message starts with the name the caller gave and says what is wrong.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileKind {
    Regular,  // content: a regular file (or a link to one); opened without blocking, so a FIFO never hangs
    Stream,   // named by the player: a regular file, a pipe or a device; read until its end or the limit
};

// The whole file, read in one go. `name` starts every message ("scenes/Workshop.json: ..."). Throws
// FileReadError when the file cannot be opened, is a folder, is not of the kind asked for, or holds more
// than `maxBytes` bytes (the message names the limit).
std::string ReadFileLimited(const std::filesystem::path& path, const std::string& name, std::size_t maxBytes,
                            FileKind kind = FileKind::Regular);

// "32 MiB" for whole mebibytes, else "1000 bytes": how messages state a limit.
std::string SizeText(std::size_t bytes);

}  // namespace engine
