#pragma once
// JSON that comes from outside the program: parsed with a bound on how deeply arrays and objects nest, and
// shown in messages only as a short preview. Deep nesting matters because copying, comparing and printing a
// value recurse once per level: 100000 levels overflow the stack long before any check of the value's
// shape could refuse it.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Levels of arrays and objects any JSON file of the game may nest. Content is about 20 deep today; a
// scene's objects may nest their children 64 levels, about 130 levels of JSON.
inline constexpr std::size_t kJsonDepthLimit = 256;

// The text is not JSON, or nests deeper than the limit. The message starts with the file's name.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How deeply arrays and objects nest in the text (0 for a bare number), found by a scan that does not
// parse: brackets inside strings do not count, and text that is not JSON still gets an answer.
std::size_t JsonNestingDepth(std::string_view text);

// Parses the text of the file `name`. Throws JsonTextError when it nests deeper than `maxDepth`
// ("name: arrays and objects nested deeper than 256 levels, the limit") or is malformed (the parser's
// message, cut short).
nlohmann::json ParseJsonText(std::string_view text, const std::string& name,
                             std::size_t maxDepth = kJsonDepthLimit);

// The start of a value as JSON text, at most `maxChars` bytes and then "...", for error messages. Built
// without recursion and without printing the rest of the value, however large or deep it is.
std::string JsonPreview(const nlohmann::json& value, std::size_t maxChars = 60);

// `text` cut to at most `maxBytes` bytes, on a UTF-8 character boundary, with "..." when it was cut.
std::string CutText(std::string_view text, std::size_t maxBytes);

// A name or key read from a file, as a message shows it: its first 80 bytes.
inline std::string ShownName(std::string_view name) {
    return CutText(name, 80);
}

}  // namespace engine
