#pragma once
// A headless host with every engine and game component type, a fresh profile folder, storage, the
// advertising service (ready), physics and the null audio backend: the host that game tests run on.
#include <memory>

#include "engine/audio/InstallAudio.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Storage.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "tests/support/TestHost.h"

namespace engine::test {

inline void RegisterEverything(TypeRegistry& r) {
    RegisterPhysicsTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    game::RegisterGameTypes(r);
}

class GameHost {
public:
    explicit GameHost(const std::string& language = "en", AdsMode ads = AdsMode::Ready)
        : host(RegisterEverything, Options(language)) {
        dataDir = host.ContentRoot() / "profile";
        host.services().settings.dataDir = dataDir.string();
        InstallStorage(host.host());
        host.services().Add(std::make_unique<AdService>(ads));
        InstallPhysics(host.host());
        InstallAudio(host.host(), true);
    }
    DataFolder& Data() { return host.services().Get<Storage>().data; }
    PreferencesStore& Prefs() { return host.services().Get<Storage>().prefs; }
    MemorySink& Log() { return host.LogLines(); }

    TestHost host;
    std::filesystem::path dataDir;

private:
    static TestHostOptions Options(const std::string& language) {
        TestHostOptions o;
        o.settings.systemLanguage = language;
        return o;
    }
};

}  // namespace engine::test
