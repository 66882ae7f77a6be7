#pragma once
// The ball-drop game's file naming: the scrambled save store (SaveStores.h) names the file of a key
// EncodeDecrypt(key) + ".dat", where every UTF-16 code unit of the key is XOR-ed with `key`. A component
// type so that scenes may carry it; it has no state and nothing to do.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/SaveNotFound.h"

class FileManager : public engine::Component {
public:
    // The scramble constant. 0x0400 turns printable ASCII into the Cyrillic block (U+0420..U+047E), so
    // every key of the game becomes a valid, printable file name with no separator in it.
    static constexpr std::uint16_t key = 0x0400;

    // Applying it twice gives the text back. Throws SaveError for text that is not UTF-8 or whose result
    // would hold an unpaired surrogate.
    static std::string EncodeDecrypt(const std::string& str);
    static char16_t XOR(char16_t character, std::uint16_t secretKey);

    static void Describe(engine::TypeBuilder<FileManager>&) {}
};
