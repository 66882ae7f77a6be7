#pragma once
// A headless host with every engine and game component type, a fresh profile folder, storage, the
// advertising service (ready unless told otherwise, with TestVideos or the shipped videos), physics and
// the null audio backend: the host that game tests run on.
// By default its content folder is a fresh empty one; given ShippedContent it runs on the game's own.
#include <filesystem>
#include <memory>

#include "engine/audio/InstallAudio.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AdSystem.h"
#include "engine/platform/InstallDevice.h"
#include "engine/platform/Storage.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/state/SaveStores.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace engine::test {

inline void RegisterEverything(TypeRegistry& r) {
    RegisterPhysicsTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    game::RegisterGameTypes(r);
}

// Videos for a host without the game's content: the usual placements, a short wait until they are ready,
// and one card without a picture.
inline VideoCatalogue TestVideos() {
    VideoCatalogue c = DefaultVideoCatalogue();
    c.cards.push_back(VideoCard{});
    c.cards.back().line.byLanguage = {{"en", "A toy turns"}, {"ru", "Игрушка крутится"}};
    c.problem.clear();
    return c;
}

// The game's own content: a built content folder with its project.json.
struct ShippedContent {
    std::filesystem::path folder;
};

class GameHost {
public:
    explicit GameHost(const std::string& language = "en", AdsMode ads = AdsMode::Ready)
        : host(RegisterEverything, Options(language)) {
        Install(host.ContentRoot() / "profile", ads, true);
    }
    // The profile goes into a temporary folder of its own, never into the content folder.
    explicit GameHost(const ShippedContent& content, const std::string& language = "en")
        : profile(std::make_unique<TempFolder>()),
          host(RegisterEverything, Options(language, content)) {
        Install(profile->Path(), AdsMode::Ready, false);
    }

    DataFolder& Data() { return host.services().Get<Storage>().data; }
    PreferencesStore& Prefs() { return host.services().Get<Storage>().prefs; }
    SaveWriter& Writer() { return host.services().Get<Storage>().writer; }
    // Waits until every save made so far is on the device; false when a write failed.
    [[nodiscard]] bool Drain() { return host.services().Get<Storage>().Drain(); }
    MemorySink& Log() { return host.LogLines(); }
    // The save stores of this host's profile: "<key>.dat" and the ball-drop game's scrambled names.
    game::SaveStore& Plain() { return game::SaveStores::Of(host.services()).plain; }
    game::SaveStore& Scrambled() { return game::SaveStores::Of(host.services()).scrambled; }

    std::unique_ptr<TempFolder> profile;  // only for a host on shipped content
    TestHost host;
    std::filesystem::path dataDir;

private:
    void Install(const std::filesystem::path& data, AdsMode ads, bool ownContent) {
        dataDir = data;
        host.services().settings.dataDir = dataDir.string();
        InstallStorage(host.host());
        if (ownContent)
            InstallAds(host.host(), ads, TestVideos());
        else
            InstallAds(host.host(), ads);
        InstallDevice(host.host());
        InstallPhysics(host.host());
        InstallAudio(host.host(), true);
    }
    static TestHostOptions Options(const std::string& language) {
        TestHostOptions o;
        o.settings.systemLanguage = language;
        return o;
    }
    static TestHostOptions Options(const std::string& language, const ShippedContent& content) {
        TestHostOptions o = Options(language);
        o.contentRoot = content.folder;
        o.project = ProjectSettings::Load(content.folder / "project.json");
        return o;
    }
};

}  // namespace engine::test
