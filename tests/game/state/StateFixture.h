#pragma once
// A headless host with the game's types, a fresh profile folder, storage and the advertising service.
#include <memory>

#include "engine/platform/AdService.h"
#include "engine/platform/Storage.h"
#include "game/GameTypes.h"
#include "game/state/SaveStores.h"
#include "tests/support/TestHost.h"

namespace state_test {

inline engine::test::TestHostOptions Options(const std::string& language) {
    engine::test::TestHostOptions o;
    o.settings.systemLanguage = language;
    return o;
}

class StateHost {
public:
    explicit StateHost(const std::string& language = "en", std::filesystem::path data = {})
        : host(game::RegisterGameTypes, Options(language)) {
        dataDir = data.empty() ? host.ContentRoot() / "profile" : data;
        host.services().settings.dataDir = dataDir.string();
        engine::InstallStorage(host.host());
        host.services().Add(std::make_unique<engine::AdService>(engine::AdsMode::Ready));
    }
    engine::DataFolder& Data() { return host.services().Get<engine::Storage>().data; }
    engine::PreferencesStore& Prefs() { return host.services().Get<engine::Storage>().prefs; }
    engine::SaveWriter& Writer() { return host.services().Get<engine::Storage>().writer; }
    // Waits until every save made so far is on the device; false when a write failed.
    [[nodiscard]] bool Drain() { return host.services().Get<engine::Storage>().Drain(); }
    game::SaveStore& Plain() { return game::SaveStores::Of(host.services()).plain; }
    game::SaveStore& Scrambled() { return game::SaveStores::Of(host.services()).scrambled; }

    engine::test::TestHost host;
    std::filesystem::path dataDir;
};

// Settings refers to its palette P0 by name; ModelPosition is the object that ends up in its
// modelPosition.
inline const char* kSettingsScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P0"}]}}]},
  {"name": "P0", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "ModelPosition"}
]})";

}  // namespace state_test
