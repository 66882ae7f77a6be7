#include "game/state/SaveFile.h"

#include "engine/platform/StorageError.h"
#include "engine/platform/Storage.h"

namespace save {

static engine::DataFolder& Folder() { return engine::Services::Current().Get<engine::Storage>().data; }

const engine::NrbfReadOptions& ReadOptions() {
    static const engine::NrbfReadOptions options{{kLanguagesClassName}};
    return options;
}

engine::NrbfValue ToValue(bool v) { return v; }
engine::NrbfValue ToValue(int v) { return static_cast<std::int32_t>(v); }
engine::NrbfValue ToValue(engine::DateTime v) { return engine::NrbfDateTime{v.ticks, engine::NrbfDateKind::Local}; }
engine::NrbfValue ToValue(Languages v) {
    return engine::NrbfEnum{kLanguagesClassName, std::string(engine::kNrbfGameAssemblyLibrary), static_cast<std::int32_t>(v)};
}

[[noreturn]] static void WrongType(const std::string& key, const char* wanted) {
    throw SaveError("'" + key + "' holds a value of another type than " + wanted);
}

template <>
bool FromValue<bool>(const engine::NrbfValue& v, const std::string& key) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    WrongType(key, "a truth value");
}
template <>
int FromValue<int>(const engine::NrbfValue& v, const std::string& key) {
    if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) return *i;
    WrongType(key, "an integer");
}
template <>
engine::DateTime FromValue<engine::DateTime>(const engine::NrbfValue& v, const std::string& key) {
    if (const auto* d = std::get_if<engine::NrbfDateTime>(&v)) return {d->ticks};
    WrongType(key, "a date-time");
}
template <>
Languages FromValue<Languages>(const engine::NrbfValue& v, const std::string& key) {
    if (const auto* e = std::get_if<engine::NrbfEnum>(&v)) return static_cast<Languages>(e->value);
    WrongType(key, "a language");
}

std::string Text(const engine::NrbfValue& v) {
    if (const auto* e = std::get_if<engine::NrbfEnum>(&v)) return LanguageName(static_cast<Languages>(e->value));
    return engine::ToString(v);
}

void Write(const std::string& fileName, const engine::NrbfValue& value) {
    try {
        Folder().Write(fileName + ".dat", engine::NrbfWrite(value));
    } catch (const std::exception& e) {
        throw SaveError("cannot save '" + fileName + "': " + e.what());
    }
}

engine::NrbfValue Read(const std::string& fileName, const std::string& key) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Folder().Read(fileName + ".dat");
    } catch (const engine::FileNotFoundError&) {
        throw SaveNotFound(key);
    } catch (const std::exception& e) {
        throw SaveError("cannot load '" + key + "': " + e.what());
    }
    try {
        return engine::NrbfRead(bytes, ReadOptions());
    } catch (const engine::NrbfError& e) {
        throw SaveError("the save file of '" + key + "' is damaged: " + e.what());
    }
}

bool Exists(const std::string& fileName) {
    try {
        return Folder().Exists(fileName + ".dat");
    } catch (const engine::InvalidFileName&) {
        return false;
    }
}

std::string FolderPath() { return Folder().Root().string(); }
engine::Log& Log() { return engine::Services::Current().log; }
engine::PreferencesStore& Prefs() { return engine::Services::Current().Get<engine::Storage>().prefs; }

}  // namespace save

const char* LanguageName(Languages l) {
    switch (l) {
        case Languages::English: return "English";
        case Languages::Russian: return "Russian";
    }
    return "Unknown";
}
