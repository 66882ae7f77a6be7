#pragma once
// The save store with scrambled file names, used by the ball-drop game: the file of a key is named
// EncodeDecrypt(key) + ".dat", where every UTF-16 code unit of the key is XOR-ed with `key`.
//   SaveObject: log "<value> has been saved in<folder>".   LoadObject: log "Object loaded from <folder>".
// Stores 32-bit integers. A key whose scrambled name the file system would refuse throws SaveError and
// writes nothing. Also the preference operations, with and without defaults.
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

    static void SaveObject(const std::string& k, int obj);
    static int LoadObject(const std::string& k);
    static bool Exits(const std::string& k);
    // Deletes every "*.dat" file directly in the profile folder (both save stores); preferences stay.
    static void DeleteAllObjects();
    // Applying it twice gives the text back. Throws SaveError for text that is not UTF-8 or whose result
    // would hold an unpaired surrogate.
    static std::string EncodeDecrypt(const std::string& str);
    static char16_t XOR(char16_t character, std::uint16_t secretKey);

    static void ResetPrefs();
    static void SetPrefs(const std::string& k, float value);
    static float GetFloat(const std::string& k, float defaultValue = 0.0f);
    static std::string GetString(const std::string& k, const std::string& defaultValue = "");
    static int GetInt(const std::string& k, int defaultValue = 0);

    static void Describe(engine::TypeBuilder<FileManager>&) {}
};
