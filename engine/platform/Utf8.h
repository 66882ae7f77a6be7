#pragma once
// UTF-8 checks, conversions between UTF-8 and UTF-16, and log-safe quoting of text read from files or
// given by callers.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The UTF-16 code units of `text` (characters above U+FFFF become surrogate pairs); nothing when `text`
// is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// The UTF-8 form of UTF-16 `units`; nothing when they hold a surrogate that is not part of a pair.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units);

// `text` in double quotes for a log line or an error message: quotes, backslashes and control characters
// are escaped as \", \\ and \xNN; bytes of 0x80 and above are escaped too unless `text` is valid UTF-8.
std::string QuotedForLog(std::string_view text);

}  // namespace engine
