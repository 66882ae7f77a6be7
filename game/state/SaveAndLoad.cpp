/*
 * Stores and loads single values by passing them through the conversions and file access of the
 * `save` namespace. The templates are defined here and not in the header, so they exist only for
 * the types instantiated below; a call with another type compiles but does not link.
 */
#include "game/state/SaveAndLoad.h"

#include "engine/platform/Storage.h"
#include "game/state/SaveFile.h"

using save::Prefs;

template <class T>
void SaveAndLoad::SaveObject(const std::string& key, const T& obj) {
    const engine::NrbfValue value = save::ToValue(obj);
    save::Write(key, value);
    // Logged after Write has returned, so a write that throws leaves no such line.
    save::Log().Info(save::Text(value) + " has been saved");
}

template <class T>
T SaveAndLoad::LoadObject(const std::string& key) {
    const engine::NrbfValue value = save::Read(key, key);
    // Comes before the conversion to T, so this line proves that the file was read, not that it
    // held the expected type.
    save::Log().Info("Object loaded in " + save::FolderPath());
    return save::FromValue<T>(value, key);
}

// A new type needs its lines here and in the header, and also its own ToValue and FromValue.
template void SaveAndLoad::SaveObject<bool>(const std::string&, const bool&);
template void SaveAndLoad::SaveObject<int>(const std::string&, const int&);
template void SaveAndLoad::SaveObject<engine::DateTime>(const std::string&, const engine::DateTime&);
template void SaveAndLoad::SaveObject<Languages>(const std::string&, const Languages&);
template bool SaveAndLoad::LoadObject<bool>(const std::string&);
template int SaveAndLoad::LoadObject<int>(const std::string&);
template engine::DateTime SaveAndLoad::LoadObject<engine::DateTime>(const std::string&);
template Languages SaveAndLoad::LoadObject<Languages>(const std::string&);

// Clears the preferences only; the ".dat" save files stay.
void SaveAndLoad::ResetPrefs() { Prefs().DeleteAll(); }
void SaveAndLoad::SetPrefs(const std::string& key, float value) { Prefs().SetFloat(key, value); }
float SaveAndLoad::GetFloat(const std::string& key) { return Prefs().GetFloat(key); }
std::string SaveAndLoad::GetString(const std::string& key) { return Prefs().GetString(key); }
int SaveAndLoad::GetInt(const std::string& key) { return Prefs().GetInt(key); }
