/*
 * Holds the error type and the string check for the saved-value format.
 */
#include <fmt/format.h>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfFormat.h"
#include "engine/platform/Utf8.h"

namespace engine {

// The offset goes into the message for people and is stored for callers of Offset().
NrbfError::NrbfError(std::size_t offset, const std::string& problem)
    : std::runtime_error(fmt::format("Not a saved value (MS-NRBF), at byte {}: {}", offset, problem)),
      offset_(offset) {}

std::optional<std::string> nrbf::StringProblem(std::string_view text) {
    // Tested first so that the UTF-8 scan never runs over more than 1024 bytes. An empty string
    // passes here.
    if (text.size() > kNrbfMaxStringBytes)
        return fmt::format("{} bytes long, over the limit of {}", text.size(), kNrbfMaxStringBytes);
    if (!IsValidUtf8(text)) return "not valid UTF-8";
    return std::nullopt;
}

}  // namespace engine
