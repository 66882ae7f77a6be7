/*
 * Decides whether a name can be one file directly in the data folder and words the reason when it
 * can't. The checks run in a fixed order and the first that fails gives the message, so a name
 * with several problems reports one.
 */
#include "engine/platform/FileName.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/platform/Utf8.h"

namespace engine {

namespace {

bool IsRefusedByte(char c) {
    // Where char is signed, the byte 0xC3 would be -61 and count as below 0x20, refusing names
    // with accented letters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
}

std::string DescribeByte(char c) {
    if (c == '/') return "a '/'";
    if (c == '\\') return "a '\\'";
    // Printed as a number, since the raw character would garble the message: a tab reads 0x09.
    return fmt::format("the control character 0x{:02X}", static_cast<unsigned char>(c));
}

}  // namespace

std::optional<std::string> FileNameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "\".\" and \"..\" name folders, not files";
    if (name.size() > kMaxFileNameBytes)
        return fmt::format("the name is {} bytes long, the limit is {}", name.size(), kMaxFileNameBytes);
    // Safe on multi-byte text before the UTF-8 check, because all bytes of such a sequence are
    // 0x80 or above.
    const auto refused = std::find_if(name.begin(), name.end(), IsRefusedByte);
    if (refused != name.end()) return "the name contains " + DescribeByte(*refused);
    if (!IsValidUtf8(name)) return "the name is not valid UTF-8";
    return std::nullopt;
}

}  // namespace engine
