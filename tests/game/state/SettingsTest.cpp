#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Nrbf.h"
#include "game/state/Settings.h"
#include "tests/game/state/StateFixture.h"

using state_test::StateHost;

TEST(Settings, FirstStartTakesTheSystemLanguageAndStoresIt) {
    // "de" covers a system language that is neither of the two, which ends up as English.
    const std::pair<const char*, Languages> cases[] = {
        {"ru", Languages::Russian}, {"en", Languages::English}, {"de", Languages::English}};
    for (const auto& [system, expected] : cases) {
        // A new host for each case: a language stored by the previous one would mean that this is
        // no first start.
        StateHost h(system);
        h.host.LoadSceneJson(state_test::kSettingsScene);
        EXPECT_EQ(h.host.Get<Settings>("Settings").language, expected) << system;
        EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), expected) << system;
    }
}

TEST(Settings, FirstStartWritesCoinsPriceAndOwnedToys) {
    StateHost h;
    h.host.LoadSceneJson(state_test::kSettingsScene);
    auto& s = h.host.Get<Settings>("Settings");
    EXPECT_EQ(s.coins, 150);
    EXPECT_EQ(s.palleteCost, 50);
    EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 150);
    EXPECT_EQ(h.Plain().LoadObject<int>("palleteCost"), 50);
    ASSERT_TRUE(h.Drain());
    for (const char* toy : {"Toy7", "Toy8", "Toy9"}) EXPECT_TRUE(h.Data().Exists(std::string(toy) + ".dat"));
    EXPECT_NE(s.GetPallete(), nullptr);
    EXPECT_EQ(s.modelPosition.get(), h.host.scene().Find("ModelPosition"));
    EXPECT_EQ(h.host.services().scenes.TargetFrameRate(), 60);
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "True"));
}

TEST(Settings, ChangeLanguageOnlyStoresTheChoice) {
    StateHost h("en");
    h.host.LoadSceneJson(state_test::kSettingsScene);
    auto& s = h.host.Get<Settings>("Settings");
    // The running component keeps its language; only the saved value moves to 1, Russian.
    s.ChangeLanguage(1);
    EXPECT_EQ(s.language, Languages::English);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);
    // 2 lies beyond the two languages, so the call stores nothing and the file still holds the
    // Russian of the call before.
    s.ChangeLanguage(2);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);
    s.ChangeLanguage(0);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::English);
}

// Each of the two takes its start value on its own: a lost price file never costs the balance.
TEST(Settings, AMissingCoinOrPriceFileTakesItsStartValueAlone) {
    struct Case {
        const char* deleted;
        int coins, palleteCost;
    };
    for (const Case& c : {Case{"palleteCost.dat", 900, 50}, Case{"coins.dat", 150, 200}}) {
        StateHost h;
        h.Plain().SaveObject("coins", 900);
        h.Plain().SaveObject("palleteCost", 200);
        ASSERT_TRUE(h.Drain());
        h.Data().Delete(c.deleted);
        h.Data().Delete("Toy7.dat");
        h.host.LoadSceneJson(state_test::kSettingsScene);
        const auto& s = h.host.Get<Settings>("Settings");
        EXPECT_EQ(s.coins, c.coins) << c.deleted;
        EXPECT_EQ(s.palleteCost, c.palleteCost) << c.deleted;
        EXPECT_EQ(h.Plain().LoadObject<int>("coins"), c.coins) << "both are saved at once";
        EXPECT_EQ(h.Plain().LoadObject<int>("palleteCost"), c.palleteCost);
        ASSERT_TRUE(h.Drain());
        EXPECT_TRUE(h.Data().Exists("Toy7.dat"));
    }
}

// A lost or damaged price is the price after the palettes the profile owns, never the first palette's:
// losing the file must not sell the next palette cheap.
TEST(Settings, ALostPalettePriceIsThePriceAfterThePalettesOwned) {
    const char* scene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [
    {"ref": "P0"}, {"ref": "P1"}, {"ref": "P2"}, {"ref": "P3"}, {"ref": "P4"}, {"ref": "P5"}]}}]},
  {"name": "P0", "components": [{"type": "Pallete"}]}, {"name": "P1", "components": [{"type": "Pallete"}]},
  {"name": "P2", "components": [{"type": "Pallete"}]}, {"name": "P3", "components": [{"type": "Pallete"}]},
  {"name": "P4", "components": [{"type": "Pallete"}]}, {"name": "P5", "components": [{"type": "Pallete"}]},
  {"name": "ModelPosition"}
]})";
    struct Case {
        std::vector<int> owned;
        bool damaged;  // the price file holds bytes that are no value, instead of missing
        int palleteCost;
    };
    const Case cases[] = {
        {{}, false, 50},
        {{1}, false, 100},
        {{4}, false, 100},
        {{1, 3}, false, 150},
        {{1, 2, 3, 4, 5}, false, 300},
        {{1, 2, 3, 4, 5}, true, 300},
        {{2, 5}, true, 150},
    };
    for (const Case& c : cases) {
        StateHost h;
        h.Plain().SaveObject("coins", 900);
        for (int k : c.owned) h.Plain().SaveObject("Pallete" + std::to_string(k), true);
        if (c.damaged) {
            const std::uint8_t junk[] = {0x13, 0x37, 0x00, 0xff};
            h.Data().Write("palleteCost.dat", junk);
        }
        h.host.LoadSceneJson(scene);
        const auto& s = h.host.Get<Settings>("Settings");
        const std::string what = std::to_string(c.owned.size()) + " owned" + (c.damaged ? ", damaged" : "");
        EXPECT_EQ(s.palleteCost, c.palleteCost) << what;
        EXPECT_EQ(h.Plain().LoadObject<int>("palleteCost"), c.palleteCost) << what << ": saved at once";
        EXPECT_EQ(s.coins, 900) << what;
    }
}

TEST(Settings, AVolumeThatIsNoNumberTakesItsDefault) {
    StateHost h;
    // Neither NaN nor infinity is a usable volume, and a plain range comparison is false for NaN,
    // so both kinds are tried.
    h.Prefs().SetFloat("sound", std::numeric_limits<float>::quiet_NaN());
    h.Prefs().SetFloat("music", std::numeric_limits<float>::infinity());
    h.host.LoadSceneJson(state_test::kSettingsScene);
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, "\"sound\""));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "0.1"));
}

TEST(Settings, AdsOffLeavesTheServiceUninitialised) {
    StateHost h;
    // The mode has to change before the scene loads, since start-up decides during the load
    // whether to initialise the service.
    h.host.services().Get<engine::AdService>().SetMode(engine::AdsMode::Off);
    h.host.LoadSceneJson(state_test::kSettingsScene);
    EXPECT_FALSE(h.host.services().Get<engine::AdService>().IsInitialized());
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "False"));
}

TEST(Settings, FilesFromAnotherDeviceAreRead) {
    StateHost h;
    // A phone build's language file carries another library name on the enumeration's class record.
    auto bytes = engine::NrbfWrite(engine::NrbfEnum{
        "Settings+Languages", "Game, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null", 1});
    // The bytes go straight into the file, because a save through Plain() would not carry the
    // foreign library name. The value 1 must still be read as Russian.
    h.Data().Write("Language.dat", bytes);
    h.host.LoadSceneJson(state_test::kSettingsScene);
    EXPECT_EQ(h.host.Get<Settings>("Settings").language, Languages::Russian);
}
