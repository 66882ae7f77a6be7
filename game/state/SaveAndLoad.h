#pragma once
// The save store with plain file names: one file "<key>.dat" per key in the profile folder, holding one
// value (truth value, 32-bit integer, local date-time or language). Stateless; every call opens, writes or
// reads, and closes one file. A save is complete (on the device) when it returns.
//   SaveObject: log "<value> has been saved".   LoadObject: log "Object loaded in <folder>".
// A load of a key never saved throws SaveNotFound (and logs nothing); any other failure throws SaveError.
// Also the preference operations, which go straight to the preferences store.
#include <string>

#include "engine/core/DateTime.h"
#include "game/state/Languages.h"
#include "game/state/SaveNotFound.h"

class SaveAndLoad {
public:
    SaveAndLoad() = delete;

    template <class T>
    static void SaveObject(const std::string& key, const T& obj);
    template <class T>
    static T LoadObject(const std::string& key);

    static void ResetPrefs();
    static void SetPrefs(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    static int GetInt(const std::string& key);
};

extern template void SaveAndLoad::SaveObject<bool>(const std::string&, const bool&);
extern template void SaveAndLoad::SaveObject<int>(const std::string&, const int&);
extern template void SaveAndLoad::SaveObject<engine::DateTime>(const std::string&, const engine::DateTime&);
extern template void SaveAndLoad::SaveObject<Languages>(const std::string&, const Languages&);
extern template bool SaveAndLoad::LoadObject<bool>(const std::string&);
extern template int SaveAndLoad::LoadObject<int>(const std::string&);
extern template engine::DateTime SaveAndLoad::LoadObject<engine::DateTime>(const std::string&);
extern template Languages SaveAndLoad::LoadObject<Languages>(const std::string&);
