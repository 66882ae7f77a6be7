#include "engine/core/JsonText.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kParseMessageBytes = 200;

bool IsContinuationByte(char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Quoted(std::string_view text, std::size_t maxBytes) {
    // The cut may split a character; the replacing dump writes U+FFFD for it rather than throwing.
    return Json(std::string(text.substr(0, maxBytes))).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Scalar(const Json& j, std::size_t maxBytes) {
    if (j.is_string()) return Quoted(j.get_ref<const std::string&>(), maxBytes);
    // A dump would list every byte, however many there are.
    if (j.is_binary()) return "<binary>";
    return j.dump();
}

// One array or object being written: the container and the next member to write.
struct Open {
    // Points into the caller's value, which must stay unchanged while the preview is built.
    const Json* container;
    Json::const_iterator next;
};

}  // namespace

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The text [{"a":"]"}] gives 2: the quoted bracket is passed over.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket is ignored; without the test the unsigned depth would wrap
            // to a huge number.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& name, std::size_t maxDepth) {
    // Has to come before the parse, so that no value too deep to handle is ever built.
    if (JsonNestingDepth(text) > maxDepth)
        throw JsonTextError(name + ": arrays and objects nested deeper than " + std::to_string(maxDepth) +
                            " levels, the limit");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw JsonTextError(name + ": malformed JSON at byte " + std::to_string(e.byte) + ": " +
                            CutText(e.what(), kParseMessageBytes));
    } catch (const Json::exception& e) {  // a number past a double's range, 1e400
        throw JsonTextError(name + ": malformed JSON: " + CutText(e.what(), kParseMessageBytes));
    }
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    while (end > 0 && IsContinuationByte(text[end])) --end;
    // Backs up to the start of a split character: a two-byte character cut at 1 byte leaves only
    // "...". The dots come on top of maxBytes.
    return std::string(text.substr(0, end)) + "...";
}

std::string JsonPreview(const nlohmann::json& value, std::size_t maxChars) {
    std::string out;
    std::vector<Open> open;
    const auto write = [&](const Json& j) {
        if (j.is_object() || j.is_array()) {
            out += j.is_object() ? '{' : '[';
            open.push_back({&j, j.cbegin()});
        } else {
            // Allows one byte more than the room left, so that a long string overruns the limit
            // and CutText adds its dots. With 10 bytes written and a limit of 60 it may take 51.
            // The min keeps the subtraction from wrapping.
            out += Scalar(j, maxChars + 1 - std::min(out.size(), maxChars));
        }
    };
    write(value);
    // Ends when all containers are closed or the text has passed the limit, so the rest of a large
    // value is not visited.
    while (!open.empty() && out.size() <= maxChars) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (top.next != top.container->cbegin()) out += ',';
        if (top.container->is_object()) out += Quoted(top.next.key(), maxChars + 1) + ':';
        const Json& member = *top.next;
        ++top.next;  // before write(), which may grow `open` and move `top`
        write(member);
    }
    return CutText(out, maxChars);
}

}  // namespace engine
