#pragma once
// UTF-8 checks and log-safe quoting of text read from files or given by callers.
#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` in double quotes for a log line or an error message: quotes, backslashes and control characters
// are escaped as \", \\ and \xNN; bytes of 0x80 and above are escaped too unless `text` is valid UTF-8.
std::string QuotedForLog(std::string_view text);

}  // namespace engine
