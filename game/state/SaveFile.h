#pragma once
// One value per file in the profile folder, as the phone game's BinaryFormatter wrote them. Shared by the
// two save stores; they differ only in how a key becomes a file name.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Nrbf.h"
#include "game/state/Languages.h"
#include "game/state/SaveNotFound.h"

namespace engine {
class PreferencesStore;
}

namespace save {

// The value types the stores take.
engine::NrbfValue ToValue(bool v);
engine::NrbfValue ToValue(int v);
engine::NrbfValue ToValue(engine::DateTime v);
engine::NrbfValue ToValue(Languages v);
// Throws SaveError when the stored value has another type.
template <class T>
T FromValue(const engine::NrbfValue& v, const std::string& key);
template <>
bool FromValue<bool>(const engine::NrbfValue& v, const std::string& key);
template <>
int FromValue<int>(const engine::NrbfValue& v, const std::string& key);
template <>
engine::DateTime FromValue<engine::DateTime>(const engine::NrbfValue& v, const std::string& key);
template <>
Languages FromValue<Languages>(const engine::NrbfValue& v, const std::string& key);

// The value's text for the log ("5", "True", "Russian", a date).
std::string Text(const engine::NrbfValue& v);

// Writes "<fileName>.dat" atomically; throws SaveError (a refused name, a failed write). The old file
// stays intact on any failure.
void Write(const std::string& fileName, const engine::NrbfValue& value);
// Throws SaveNotFound when the file is missing, SaveError when it is not one saved value.
engine::NrbfValue Read(const std::string& fileName, const std::string& key);
bool Exists(const std::string& fileName);
// The profile folder's path, for the stores' log lines.
std::string FolderPath();
// The running host's log and preferences store, for the stores' static operations.
engine::Log& Log();
engine::PreferencesStore& Prefs();

}  // namespace save
