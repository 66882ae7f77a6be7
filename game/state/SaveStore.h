#pragma once
// A save store: one value per key, each in its own file of the profile folder (SaveFile.h for the format).
// The game has two, reached through SaveStores (SaveStores.h): `plain`, whose file of a key is "<key>.dat",
// and `scrambled`, the ball-drop game's, whose file is FileManager::EncodeDecrypt(key) + ".dat". Values are
// truth values, 32-bit integers, local date-times and languages. A save encodes the value and queues its
// file on the storage's save writer (engine/platform/SaveWriter.h), which puts it on the device a moment
// later, off the main thread, after every file queued before it: a purchase that saves the item and then
// the coins reaches the device in that order whenever the process dies. A load reads the file, or what is
// queued for it when anything is, so that it always sees the last value saved. Main thread only.
//
// How to use it from a component:
//
//     game::SaveStore& saves = game::SaveStores::Of(services()).plain;
//     coins = saves.LoadOr("coins", 150);             // the stored value, or the key's default
//     if (auto k = saves.TryLoad<int>(name)) ...      // tell "nothing usable is stored" apart
//     if (saves.Owns("Toy" + std::to_string(i))) ...  // ownership entries count by presence
//     saves.TrySave("Score", score);                  // an error line when it fails, and go on
//     saves.SaveObject("Pallete3", true);             // throws SaveError when it cannot even be queued
//                                                     // (a purchase: nothing is paid then)
//
// Damaged values never spread. A load that finds something other than one value of the asked type (bytes
// that do not decode, an empty or truncated file, a value of another type, a folder, FIFO, device or
// symbolic link, a file too large) logs a warning naming the file, the key and what was wrong, moves the
// file aside to "<file>.damaged-<YYYYMMDDTHHMMSS>" (".1", ".2", ... when taken) so that a
// person can still recover it, and answers as if nothing were stored: the caller applies the key's
// default. If the move fails, the store refuses to write over the file for as long as it lives (each such
// save is an error) and the default still holds for the run. Saves that find a folder, FIFO or link in
// the way move it aside the same way first.
//
// A passing fault is not damage. A regular file that cannot be read (an I/O error, no permission) stays
// where it is: the load logs a warning naming the file and the cause and answers as if nothing were stored
// (an ownership entry still counts as owned), and the store saves nothing over that key until a later read
// of it succeeds (each such TrySave is a warning, each SaveObject a SaveError), so that the player's value
// is there again once the fault has passed.
//
// A write that fails on the device (a full disk, a read-only folder) is an error line of the storage at
// the end of the frame, "<key> was not saved: <cause>; the next save tries again"; it and every later
// write stay queued and are tried again with the next save, so the device never holds a later value
// without it (SaveWriter.h).
//
// Log lines, as the game has always written them (a save's when it is queued): plain "<value> has been saved"
// and "Object loaded in <folder>"; scrambled "<value> has been saved in<folder>" and "Object loaded from
// <folder>". Nothing is logged for a key that was never saved.
//
// Ownership: the folder, writer, log and clock are borrowed and must outlive the store.
#include <optional>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/SaveWriter.h"
#include "game/state/Languages.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveNotFound.h"

namespace game {

enum class SaveNaming {
    Plain,      // "<key>.dat"
    Scrambled,  // FileManager::EncodeDecrypt(key) + ".dat"
};

class SaveStore {
public:
    SaveStore(engine::DataFolder& folder, engine::SaveWriter& writer, engine::Log& log,
              const engine::Clock& clock, SaveNaming naming);

    // The stored value; nothing when the key was never saved, or when what is stored is damaged (then set
    // aside, as above). Never throws for what is on disk.
    template <class T>
    [[nodiscard]] std::optional<T> TryLoad(const std::string& key);
    template <class T>
    [[nodiscard]] T LoadOr(const std::string& key, T fallback) {
        return TryLoad<T>(key).value_or(fallback);
    }
    // Whether the ownership entry `key` is present, whatever value it holds. A damaged entry still counts as
    // owned (only a purchase ever writes one): it is set aside and written again as true.
    [[nodiscard]] bool Owns(const std::string& key);
    // Saves `value`; when it cannot be queued logs an error line naming the key and the cause and returns
    // false. A later failure on the device is the storage's error line (above).
    template <class T>
    bool TrySave(const std::string& key, const T& value);

    // Saves `value`; throws SaveError when it cannot be queued (the key names no file, its file could not
    // be read in this run, a damaged file cannot be moved aside, the folder cannot be made); the old file
    // is then intact.
    template <class T>
    void SaveObject(const std::string& key, const T& value);
    // The stored value; throws SaveNotFound when the key was never saved and SaveError when what is stored
    // is not one value of type T. Sets nothing aside: for callers that must tell the two apart.
    template <class T>
    T LoadObject(const std::string& key);
    // Whether the key's file exists (a regular file, damaged or not) or is queued; no log.
    [[nodiscard]] bool Exits(const std::string& key) const;
    // Deletes every "*.dat" file directly in the folder, once the writer has written what is queued: the
    // files of both stores. Preferences stay.
    void DeleteAllObjects();
    // For tests that inject read faults: called with the file name before every read of a value; a
    // StorageError it throws stands for that read's failure. An empty function removes it.
    void SetBeforeRead(save::BeforeRead check) { beforeRead_ = std::move(check); }

private:
    // The key's file name without ".dat"; nothing when the key cannot name a file (then `why` says why).
    std::optional<std::string> FileNameOf(const std::string& key, std::string* why = nullptr) const;
    std::optional<engine::NrbfValue> TryLoadValue(const std::string& key, const std::string& fileName);
    // Moves a damaged file aside and logs the warning; `outcome` says what the caller does instead.
    void SetAside(const std::string& key, const std::string& fileName, const std::string& problem,
                  const char* outcome);
    // Reads the key's file; an unreadable one is held (kept, not saved over) and a readable one released.
    // An unreadable file is a warning saying `outcome`, what the caller does instead; none when null.
    save::FileRead Read(const std::string& key, const std::string& fileName, const char* outcome);
    // The warning for a save refused because the key's file is held; nothing when it is not.
    std::optional<std::string> HeldProblem(const std::string& key, const std::string& fileName) const;
    // Before a save: moves aside a damaged file that could not be moved before, or anything that is not a
    // regular file; throws SaveError when that fails.
    void ClearTheWay(const std::string& key, const std::string& fileName);
    void SaveValue(const std::string& key, const engine::NrbfValue& value);
    void LogLoaded();

    engine::DataFolder& folder_;
    engine::SaveWriter& writer_;
    engine::Log& log_;
    const engine::Clock& clock_;
    SaveNaming naming_;
    std::set<std::string> notSetAside_;  // file names of damaged files that could not be moved aside
    std::set<std::string> unreadable_;   // file names whose last read failed: kept, never saved over
    save::BeforeRead beforeRead_;
};

}  // namespace game
