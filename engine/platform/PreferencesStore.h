#pragma once
// The preferences store: small 32-bit integer, 32-bit float and string values by key, kept in one
// human-readable JSON file of the profile folder, "preferences.json" (see PreferencesJson.h for its text).
//
// Each key holds one value of one type: setting a key with another type replaces the value, and reading a key
// with the wrong type gives the default, as does reading a missing key. Keys are arbitrary UTF-8 strings;
// they never become paths. Floats come back with the same bits.
//
// Writes are deferred: setters change memory only, and Flush() hands the whole file to the save writer
// (SaveWriter.h) when anything changed, which writes it atomically in its turn, after every file queued
// before it. The host calls Flush() at the end of every frame, so a value set in a frame survives a kill
// once that frame has ended and the writer has caught up (a moment later). Memory stays the truth: the
// store never reads the file again. The destructor flushes too.
//
// Loading never fails:
// - no file: the store starts empty;
// - a damaged file (not JSON, another shape, a value of the wrong type, larger than any the game writes) or
//   something that is not a regular file (a folder, FIFO, device or symbolic link; see DataFolder.h) is
//   renamed aside to "preferences.json.damaged" (or "preferences.json.damaged.N" when that exists), an
//   error line naming both paths is logged, and the store starts empty;
// - a regular file that cannot be read (an I/O error, no permission), or a damaged file that cannot be
//   moved aside, is never overwritten: an error line is logged and the store is read-only for this run. It
//   still answers reads and takes changes in memory, but Flush() writes nothing, so that the player's
//   values are not replaced by empty ones because of a passing fault.
//
// Ownership: the folder, the writer and the log are borrowed and must outlive the store. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceValue.h"
#include "engine/platform/PreferencesJson.h"
#include "engine/platform/SaveWriter.h"

namespace engine {

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

class PreferencesStore {
public:
    static constexpr std::string_view kFileName = "preferences.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    static constexpr std::string_view kDamagedFileName = "preferences.json.damaged";

    PreferencesStore(DataFolder& folder, SaveWriter& writer, Log& log);
    // Flushes; a failure is logged as an error, never thrown.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Queues the file on the writer when anything changed since the last Flush; the writer reports a
    // failed write and tries it again (SaveWriter.h). Throws StorageError when the profile folder cannot be
    // made; the changes then stay pending and the next Flush() tries again. Does nothing when read-only.
    void Flush();
    bool IsReadOnly() const { return readOnly_; }

    // Every key with its value (and so its type), in key order: for the run report.
    std::vector<PreferenceEntry> Entries() const;

private:
    void Set(std::string_view key, PreferenceValue value);
    void Load();
    void SetDamagedFileAside(std::string_view reason);

    DataFolder& folder_;
    SaveWriter& writer_;
    Log& log_;
    PreferenceMap values_;
    bool dirty_ = false;
    bool readOnly_ = false;
};

}  // namespace engine
