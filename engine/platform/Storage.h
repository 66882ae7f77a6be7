#pragma once
// The player's storage as a host service: the profile folder, held for this process alone, and the
// preferences store in it. InstallStorage locks the folder (ProfileLock.h) before anything in it is read,
// then removes the temporaries that writes killed mid-way left in the folder (with the lock held no other
// copy can be writing them), and flushes the preferences at the end of every frame, so a value set in a frame
// survives a kill of the process once that frame has ended.
#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/ProfileLock.h"
#include "engine/scene/Services.h"

namespace engine {

class Host;

class Storage final : public Service {
public:
    // Takes the lock first: the preferences are read as the store is made. Throws as ProfileLock::Acquire.
    Storage(const std::filesystem::path& root, Log& log)
        : lock(ProfileLock::Acquire(root)), data(root), prefs(data, log) {}
    ProfileLock lock;
    DataFolder data;
    PreferencesStore prefs;
};

// Resolves the profile folder from the host's settings (--data-dir) and the environment. Throws
// ProfileInUse, its message in the device's language (English or Russian) for the player, when another copy
// of the game holds the folder; StorageError when the folder cannot be locked.
Storage& InstallStorage(Host& host);

// What a player is told when the profile folder is in use by another copy: Russian for "ru", else English.
std::string ProfileInUseMessage(const std::string& language, const std::filesystem::path& folder);

}  // namespace engine
