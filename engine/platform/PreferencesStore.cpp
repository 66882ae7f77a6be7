#include "engine/platform/PreferencesStore.h"

#include <fmt/format.h>
#include <system_error>

#include "engine/platform/Bytes.h"
#include "engine/platform/StorageError.h"

namespace engine {

namespace {

template <typename T>
T ValueOr(const PreferenceMap& values, std::string_view key, T defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when the key holds another type, which then counts as missing. There is no
    // conversion between int and float.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

}  // namespace

PreferencesStore::PreferencesStore(DataFolder& folder, SaveWriter& writer, Log& log)
    : folder_(folder), writer_(writer), log_(log) {
    Load();
}

PreferencesStore::~PreferencesStore() {
    // An exception leaving a destructor would end the program, so a failed last write is only
    // logged.
    try {
        Flush();
    } catch (const std::exception& e) {
        log_.Error(fmt::format("Preferences not saved: {}", e.what()));
    }
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ValueOr(values_, key, defaultValue);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr(values_, key, defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, std::string defaultValue) const {
    return ValueOr(values_, key, std::move(defaultValue));
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
    // Looks up and inserts in one step. `value` is copied here, not moved, because it is still
    // needed for the comparison and the assignment below.
    const auto [it, inserted] = values_.try_emplace(std::string(key), value);
    // Setting an unchanged value leaves the store clean, so a game that sets the same value every
    // frame causes no writes.
    if (!inserted && SameValue(it->second, value)) return;
    it->second = std::move(value);
    dirty_ = true;
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting a missing key does not mark the store dirty.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferencesStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void PreferencesStore::Flush() {
    if (!dirty_ || readOnly_) return;
    const std::string text = EncodePreferences(values_);
    folder_.EnsureCreated();
    writer_.Write(folder_.PathOf(kFileName), {text.begin(), text.end()}, "the preferences");
    dirty_ = false;
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void PreferencesStore::Load() {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = folder_.Read(kFileName);
    } catch (const FileNotFoundError&) {
        // A missing file is the normal first run: nothing is logged, and no file appears until a
        // value is set and flushed.
        return;
    } catch (const UnusableFile& e) {
        SetDamagedFileAside(e.what());
        return;
    } catch (const StorageError& e) {
        // The file may still hold good values, so writing is blocked rather than replacing them
        // with an empty map.
        readOnly_ = true;
        log_.Error(
            fmt::format("Can't read the preferences ({}); they are kept in memory only for this run and the "
                        "file is left as it is",
                        e.what()));
        return;
    }
    try {
        // Decoding finishes before the assignment, so when it throws, values_ is still empty.
        values_ = DecodePreferences(AsText(bytes));
    } catch (const PreferencesFormatError& e) {
        SetDamagedFileAside(e.what());
    }
}

void PreferencesStore::SetDamagedFileAside(std::string_view reason) {
    const std::string from = folder_.PathOf(kFileName).string();
    try {
        // The name is free again after the move, so later flushes can write a new file there.
        // MoveAside returns the name it used, which the log line needs.
        const std::string name = folder_.MoveAside(kFileName, kDamagedSuffix);
        log_.Error(
            fmt::format("The preferences file {} is damaged ({}); moved it to {} and started with empty "
                        "preferences",
                        from, reason, folder_.PathOf(name).string()));
    } catch (const StorageError& e) {
        // The damaged file is still in place, and a flush would destroy what might be recovered
        // from it.
        readOnly_ = true;
        log_.Error(
            fmt::format("The preferences file {} is damaged ({}) and can't be moved aside ({}); the "
                        "preferences are kept in memory only for this run",
                        from, reason, e.what()));
    }
}

}  // namespace engine
