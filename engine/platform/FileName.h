#pragma once
// The rule for names of files directly inside the data folder.
//
// A name is refused when it would reach outside the folder or when a file system refuses it: empty, "." or
// "..", containing '/' or '\\', NUL or another control character (below 0x20, or 0x7F), longer than 255
// bytes, or not valid UTF-8. Everything else is one file in the folder, whatever script it is written in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxFileNameBytes = 255;

// Why `name` cannot be a file name in the data folder, or nothing when it can.
std::optional<std::string> FileNameProblem(std::string_view name);

}  // namespace engine
