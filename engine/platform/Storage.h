#pragma once
// The player's storage as a host service: the profile folder and the preferences store in it.
// InstallStorage adds the service, removes the temporaries that writes killed mid-way left in the folder,
// and flushes the preferences at the end of every frame, so a value set in a frame survives a kill of the
// process once that frame has ended.
#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/scene/Services.h"

namespace engine {

class Host;

class Storage final : public Service {
public:
    Storage(std::filesystem::path root, Log& log) : data(std::move(root)), prefs(data, log) {}
    DataFolder data;
    PreferencesStore prefs;
};

// Resolves the profile folder from the host's settings (--data-dir) and the environment.
Storage& InstallStorage(Host& host);

}  // namespace engine
