#pragma once
// The player's storage as a host service: the profile folder, held for this process alone, the save
// writer that puts every file of it on the device in order and off the main thread (SaveWriter.h), and
// the preferences store in it. InstallStorage locks the folder (ProfileLock.h) before anything in it is
// read, then removes the temporaries that writes killed mid-way left in the folder (with the lock held no
// other copy can be writing them). At the end of every frame it flushes the preferences to the writer and
// logs, as error lines, the writes the writer reports failed (once per file and cause; the writer tries
// them again with the next save). The destructor, at the host's shutdown, waits until everything queued
// is on the device, and logs what could not be written.
#include <memory>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/ProfileLock.h"
#include "engine/platform/SaveWriter.h"
#include "engine/scene/Services.h"

namespace engine {

class Host;

class Storage final : public Service {
public:
    // Takes the lock first: the preferences are read as the store is made. Throws as ProfileLock::Acquire.
    // `writes` Inline puts each file on the device before the call that saves it returns.
    Storage(const std::filesystem::path& root, Log& log,
            SaveWriter::Mode writes = SaveWriter::Mode::Background)
        : lock(ProfileLock::Acquire(root)),
          data(root, log.Owner()),
          writer(writes),
          prefs(data, writer, log),
          log_(log) {}
    // Flushes the preferences and drains the writer; a write that still fails is an error line.
    ~Storage() override;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Waits until every write queued so far is on the device; false (and error lines for what failed)
    // when a write failed. Main thread: a focus loss, the end of a scene, tests that look at the files.
    [[nodiscard]] bool Drain();
    // Logs the failures the writer reported since the last call as error lines.
    void ReportFailures();

    ProfileLock lock;  // held until everything else is gone: the writer writes into the folder to the end
    DataFolder data;
    SaveWriter writer;
    PreferencesStore prefs;  // flushes into the writer as it goes

private:
    Log& log_;
};

// Locks the profile folder the host's settings name (HostSettings::dataDir: chosen once, by whoever starts
// the host, with DataFolder::Resolve) and reads nothing else to find it. Throws ProfileInUse, its message in
// the device's language (English or Russian) for the player, when another copy of the game holds the
// folder; StorageError when the settings name no folder or it cannot be locked.
Storage& InstallStorage(Host& host);

// What a player is told when the profile folder is in use by another copy: Russian for "ru", else English.
std::string ProfileInUseMessage(const std::string& language, const std::filesystem::path& folder);

}  // namespace engine
