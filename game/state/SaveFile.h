#pragma once
// The save file format: one value per file "<name>.dat" in the profile folder, as the phone game's
// BinaryFormatter writes them (engine/platform/Nrbf.h). Shared by the two save stores (SaveStore.h), which
// differ only in how a key becomes a file name, and by the run report.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "game/state/Languages.h"
#include "game/state/SaveNotFound.h"

namespace save {

// The value types the stores take.
engine::NrbfValue ToValue(bool v);
engine::NrbfValue ToValue(int v);
engine::NrbfValue ToValue(engine::DateTime v);
engine::NrbfValue ToValue(Languages v);

// The stored value as T; nothing when it holds another type, or a language other than English and Russian.
template <class T>
std::optional<T> FromValue(const engine::NrbfValue& v);
// What T is called in messages: "an integer", "a truth value", "a date-time", "a language".
template <class T>
const char* TypeName();

// The value's text for the log ("5", "True", "Russian", a date).
std::string Text(const engine::NrbfValue& v);
// The value's type as the run report names it: "Int32", "Boolean", "DateTime", "Settings.Languages".
const char* ReportTypeName(const engine::NrbfValue& v);

// What is on disk under one file name.
struct FileRead {
    enum class Status {
        Missing,     // nothing is there
        Read,        // `value` holds the one value of the file
        Damaged,     // something is there that is not one saved value; `problem` says what
        Unreadable,  // a file is there that could not be read (an I/O error, no permission); `problem`
                     // says why. It may well hold a good value: a passing fault is not damage.
    };
    Status status = Status::Missing;
    engine::NrbfValue value;
    std::string problem;
};

// Called with the file's name before a read; a StorageError it throws stands for that read's failure.
using BeforeRead = std::function<void(std::string_view fileName)>;

// Reads "<fileName>.dat" from the device; never throws for what it finds there, and never blocks on it.
// `beforeRead`, when set, runs first (tests inject read faults with it). A store reads what is queued
// for the file instead, when anything is (SaveWriter.h, SaveStore.h).
[[nodiscard]] FileRead ReadFile(const engine::DataFolder& folder, const std::string& fileName,
                                const BeforeRead& beforeRead = {});
// What the content of a save file holds: Read or Damaged.
[[nodiscard]] FileRead DecodeFile(std::span<const std::uint8_t> bytes);

}  // namespace save
