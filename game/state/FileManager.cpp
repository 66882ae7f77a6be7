/*
 * Scrambles a save key by converting it to UTF-16, flipping bits in each unit and converting it
 * back.
 */
#include "game/state/FileManager.h"

#include "engine/platform/Utf8.h"

char16_t FileManager::XOR(char16_t character, std::uint16_t secretKey) {
    return static_cast<char16_t>(character ^ secretKey);
}

std::string FileManager::EncodeDecrypt(const std::string& str) {
    std::optional<std::u16string> units = engine::Utf8ToUtf16(str);
    if (!units) throw SaveError("a save key must be UTF-8 text");
    // "A" (U+0041) becomes U+0441, and a second pass restores it.
    for (char16_t& u : *units) u = XOR(u, key);
    std::optional<std::string> scrambled = engine::Utf16ToUtf8(*units);
    // Happens for characters stored as surrogate pairs: the flip turns D83D DE00 into DC3D DA00,
    // halves in the wrong order.
    if (!scrambled) throw SaveError("the scrambled save key would hold an unpaired surrogate");
    return *scrambled;
}
