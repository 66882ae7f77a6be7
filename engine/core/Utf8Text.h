#pragma once
// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), at the level every part
// of the engine needs, the log included: finding sequences and repairing text that has stray bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length (1 to 4) of the well-formed sequence that starts at `text[at]`, or 0 when none starts there
// (`at` past the end included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// `text` with each byte that is not part of a well-formed sequence replaced by U+FFFD; the text itself
// when it is well-formed already.
std::string RepairedUtf8(std::string_view text);

}  // namespace engine
