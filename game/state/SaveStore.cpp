#include "game/state/SaveStore.h"

#include <fmt/format.h>
#include "engine/platform/FileName.h"
#include "engine/platform/StorageError.h"
#include "engine/platform/Utf8.h"
#include "game/state/DamagedSuffix.h"
#include "game/state/FileManager.h"
#include "game/state/SaveFile.h"

namespace game {

namespace {

// Endings for the warnings, naming what the caller does instead of using the file.
constexpr const char* kUsesDefault = "the default takes its place for this run";
constexpr const char* kStaysOwned = "it still counts as owned";

// File names travel through this class, and sit in notSetAside_, without the extension; it is
// added only for the checks, the folder calls and the paths in messages.
std::string Dat(const std::string& fileName) {
    return fileName + ".dat";
}

}  // namespace

SaveStore::SaveStore(engine::DataFolder& folder, engine::SaveWriter& writer, engine::Log& log,
                     const engine::Clock& clock, SaveNaming naming)
    : folder_(folder), writer_(writer), log_(log), clock_(clock), naming_(naming) {}

// The scramble comes first, so the check judges the name that would really be on disk, extension
// included. A key that is fine as text can therefore still be refused once scrambled.
std::optional<std::string> SaveStore::FileNameOf(const std::string& key, std::string* why) const {
    std::string name = key;
    if (naming_ == SaveNaming::Scrambled) {
        try {
            name = FileManager::EncodeDecrypt(key);
        } catch (const SaveError& e) {
            if (why) *why = e.what();
            return std::nullopt;
        }
    }
    if (const auto problem = engine::FileNameProblem(Dat(name))) {
        if (why) *why = "it cannot name a file: " + *problem;
        return std::nullopt;
    }
    return name;
}

void SaveStore::LogLoaded() {
    const std::string folder = folder_.Root().string();
    log_.Info(naming_ == SaveNaming::Plain ? "Object loaded in " + folder : "Object loaded from " + folder);
}

void SaveStore::SetAside(const std::string& key, const std::string& fileName, const std::string& problem,
                         const char* outcome) {
    const std::string path = folder_.PathOf(Dat(fileName)).string();
    const std::string quotedKey = engine::QuotedForLog(key);
    try {
        const std::string aside = folder_.MoveAside(Dat(fileName), DamagedSuffix(clock_.Now()));
        notSetAside_.erase(fileName);
        log_.Warning(fmt::format("The save file {} of {} is damaged ({}); moved it to {}; {}", path,
                                 quotedKey, problem, folder_.PathOf(aside).string(), outcome));
    } catch (const engine::StorageError& e) {
        notSetAside_.insert(fileName);
        log_.Warning(
            fmt::format("The save file {} of {} is damaged ({}) and can't be moved aside ({}); {}, and "
                        "nothing is saved over the file",
                        path, quotedKey, problem, e.what(), outcome));
    }
}

save::FileRead SaveStore::Read(const std::string& key, const std::string& fileName, const char* outcome) {
    // What is queued is newer than the file, and sound: the store wrote it.
    if (const auto queued = writer_.Queued(folder_.PathOf(Dat(fileName)))) return save::DecodeFile(*queued);
    save::FileRead read = save::ReadFile(folder_, fileName, beforeRead_);
    if (read.status != save::FileRead::Status::Unreadable) {
        unreadable_.erase(fileName);
        return read;
    }
    unreadable_.insert(fileName);
    if (outcome)
        log_.Warning(fmt::format(
            "The save file {} of {} cannot be read ({}); it stays as it is, {}, and nothing "
            "is saved over it in this run",
            folder_.PathOf(Dat(fileName)).string(), engine::QuotedForLog(key), read.problem, outcome));
    return read;
}

std::optional<std::string> SaveStore::HeldProblem(const std::string& key, const std::string& fileName) const {
    if (unreadable_.count(fileName) == 0) return std::nullopt;
    return fmt::format("{} is not saved: its file {} could not be read in this run and is kept as it is",
                       engine::QuotedForLog(key), folder_.PathOf(Dat(fileName)).string());
}

void SaveStore::ClearTheWay(const std::string& key, const std::string& fileName) {
    const bool damaged = notSetAside_.count(fileName) > 0;
    if (!damaged && !folder_.HoldsOtherThanFile(Dat(fileName))) return;
    const std::string path = folder_.PathOf(Dat(fileName)).string();
    const char* what = damaged ? "A damaged file" : "Something that is not a regular file";
    try {
        const std::string aside = folder_.MoveAside(Dat(fileName), DamagedSuffix(clock_.Now()));
        notSetAside_.erase(fileName);
        log_.Warning(fmt::format("{} was in the place of {}; moved it to {} before saving {}", what, path,
                                 folder_.PathOf(aside).string(), engine::QuotedForLog(key)));
    } catch (const engine::StorageError& e) {
        throw SaveError(fmt::format("Can't save {}: {} is in the place of {} and can't be moved aside ({})",
                                    engine::QuotedForLog(key),
                                    damaged ? "a damaged file" : "something that is not a regular file", path,
                                    e.what()));
    }
}

std::optional<engine::NrbfValue> SaveStore::TryLoadValue(const std::string& key,
                                                         const std::string& fileName) {
    save::FileRead read = Read(key, fileName, kUsesDefault);
    if (read.status == save::FileRead::Status::Damaged) SetAside(key, fileName, read.problem, kUsesDefault);
    if (read.status != save::FileRead::Status::Read) return std::nullopt;
    return std::move(read.value);
}

template <class T>
std::optional<T> SaveStore::TryLoad(const std::string& key) {
    std::string why;
    const std::optional<std::string> fileName = FileNameOf(key, &why);
    if (!fileName) {
        log_.Warning(fmt::format("Can't load {}: {}; {}", engine::QuotedForLog(key), why, kUsesDefault));
        return std::nullopt;
    }
    const std::optional<engine::NrbfValue> value = TryLoadValue(key, *fileName);
    if (!value) return std::nullopt;
    if (std::optional<T> typed = save::FromValue<T>(*value)) {
        LogLoaded();
        return typed;
    }
    // The file decoded, but for this caller it is as useless as a damaged one. An integer 5 asked
    // for as bool reads "it holds Int32 5, not a truth value".
    SetAside(key, *fileName,
             fmt::format("it holds {} {}, not {}", save::ReportTypeName(*value), save::Text(*value),
                         save::TypeName<T>()),
             kUsesDefault);
    return std::nullopt;
}

bool SaveStore::Owns(const std::string& key) {
    std::string why;
    const std::optional<std::string> fileName = FileNameOf(key, &why);
    if (!fileName) {
        log_.Warning(
            fmt::format("Can't look up {}: {}; it counts as not owned", engine::QuotedForLog(key), why));
        return false;
    }
    const save::FileRead read = Read(key, *fileName, kStaysOwned);
    if (read.status == save::FileRead::Status::Missing) return false;
    if (read.status == save::FileRead::Status::Unreadable) return true;
    if (read.status == save::FileRead::Status::Read) {
        LogLoaded();
        return true;
    }
    SetAside(key, *fileName, read.problem, kStaysOwned);
    TrySave(key, true);
    return true;
}

void SaveStore::SaveValue(const std::string& key, const engine::NrbfValue& value) {
    std::string why;
    const std::optional<std::string> fileName = FileNameOf(key, &why);
    if (!fileName) throw SaveError(fmt::format("Can't save {}: {}", engine::QuotedForLog(key), why));
    if (const auto held = HeldProblem(key, *fileName)) throw SaveError(*held);
    ClearTheWay(key, *fileName);
    try {
        folder_.EnsureCreated();
    } catch (const engine::StorageError& e) {
        throw SaveError(fmt::format("Can't save {}: {}", engine::QuotedForLog(key), e.what()));
    }
    writer_.Write(folder_.PathOf(Dat(*fileName)), engine::NrbfWrite(value), engine::QuotedForLog(key));
    const std::string text = save::Text(value);
    log_.Info(naming_ == SaveNaming::Plain ? text + " has been saved"
                                           : text + " has been saved in" + folder_.Root().string());
}

template <class T>
void SaveStore::SaveObject(const std::string& key, const T& value) {
    SaveValue(key, save::ToValue(value));
}

template <class T>
bool SaveStore::TrySave(const std::string& key, const T& value) {
    if (const std::optional<std::string> fileName = FileNameOf(key))
        if (const auto held = HeldProblem(key, *fileName)) {
            log_.Warning(*held);
            return false;
        }
    try {
        SaveValue(key, save::ToValue(value));
        return true;
    } catch (const SaveError& e) {
        log_.Error(fmt::format("{} was not saved: {}", engine::QuotedForLog(key), e.what()));
        return false;
    }
}

template <class T>
T SaveStore::LoadObject(const std::string& key) {
    std::string why;
    const std::optional<std::string> fileName = FileNameOf(key, &why);
    if (!fileName) throw SaveError(fmt::format("Can't load {}: {}", engine::QuotedForLog(key), why));
    const save::FileRead read = Read(key, *fileName, nullptr);
    if (read.status == save::FileRead::Status::Missing) throw SaveNotFound(key);
    if (read.status == save::FileRead::Status::Unreadable)
        throw SaveError(fmt::format("The save file {} of {} cannot be read: {}",
                                    folder_.PathOf(Dat(*fileName)).string(), engine::QuotedForLog(key),
                                    read.problem));
    if (read.status == save::FileRead::Status::Damaged)
        throw SaveError(fmt::format("The save file {} of {} is damaged: {}",
                                    folder_.PathOf(Dat(*fileName)).string(), engine::QuotedForLog(key),
                                    read.problem));
    LogLoaded();
    if (std::optional<T> typed = save::FromValue<T>(read.value)) return *typed;
    throw SaveError(fmt::format("{} holds {} {}, not {}", engine::QuotedForLog(key),
                                save::ReportTypeName(read.value), save::Text(read.value),
                                save::TypeName<T>()));
}

bool SaveStore::Exits(const std::string& key) const {
    const std::optional<std::string> fileName = FileNameOf(key);
    return fileName && (writer_.Queued(folder_.PathOf(Dat(*fileName))) || folder_.Exists(Dat(*fileName)));
}

void SaveStore::DeleteAllObjects() {
    (void)writer_.Drain();  // a write still queued would bring its file back
    for (const std::string& name : folder_.List("*.dat")) folder_.Delete(name);
}

#define SWIRLKIT_SAVE_STORE_TYPE(T)                                       \
    template std::optional<T> SaveStore::TryLoad<T>(const std::string&);  \
    template bool SaveStore::TrySave<T>(const std::string&, const T&);    \
    template void SaveStore::SaveObject<T>(const std::string&, const T&); \
    template T SaveStore::LoadObject<T>(const std::string&);
SWIRLKIT_SAVE_STORE_TYPE(bool)
SWIRLKIT_SAVE_STORE_TYPE(int)
SWIRLKIT_SAVE_STORE_TYPE(engine::DateTime)
SWIRLKIT_SAVE_STORE_TYPE(Languages)
#undef SWIRLKIT_SAVE_STORE_TYPE

}  // namespace game
