// Settings changed in the workshop's settings panel are in force when the game starts again on the same
// profile: the executable runs twice with --data-dir, the first run changing them through the panel as a
// player would, the second reporting what it started with.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/e2e/RunSwirlkit.h"

namespace {

const std::string kBox = "Canvas/SettingsPanel/Box/";

nlohmann::json Tap(int frame, const std::string& object) {
    return nlohmann::json::array({{{"frame", frame}, {"type", "press"}, {"object", object}},
                                  {{"frame", frame + 1}, {"type", "release"}}});
}

const nlohmann::json* Field(const nlohmann::json& report, const std::string& path, const std::string& type,
                            const std::string& field) {
    const nlohmann::json* c = e2e::ComponentOf(report, path, type);
    return c && c->contains("fields") && (*c)["fields"].contains(field) ? &(*c)["fields"][field] : nullptr;
}

TEST(SettingsRestart, EverySettingChangedInThePanelHoldsAfterARestart) {
    const auto dir = e2e::TempDir("settings");
    const auto profile = dir / "profile";
    nlohmann::json events = nlohmann::json::array();
    const auto add = [&](const nlohmann::json& more) {
        for (const auto& e : more) events.push_back(e);
    };
    add(Tap(5, "HUD/Tutorial/Step0"));  // skips the first card
    add(Tap(20, "Canvas/Gear"));
    add(Tap(30, kBox + "Climb"));
    events.push_back({{"frame", 50}, {"type", "press"}, {"object", kBox + "Sound"}});
    events.push_back({{"frame", 51}, {"type", "move"}, {"dx", -70}, {"dy", 0}});
    events.push_back({{"frame", 52}, {"type", "release"}});
    add(Tap(60, kBox + "Tutorial"));
    add(Tap(80, "Canvas/Gear"));
    add(Tap(90, kBox + "Russian"));
    const auto script = dir / "first.json";
    std::ofstream(script) << nlohmann::json{{"events", events}}.dump();
    const std::string common =
        "--headless --scene Workshop --seed 3 --system-language en --ads off --data-dir '" +
        profile.string() + "'";
    const auto first = e2e::RunSwirlkit(common + " --frames 110 --input '" + script.string() +
                                        "' --report '" + (dir / "first-report.json").string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto firstReport = e2e::ReadJson(dir / "first-report.json");
    const float sound = firstReport["preferences"]["sound"]["value"].get<float>();
    EXPECT_LT(sound, 0.9f) << "the sound slider did not move";
    EXPECT_FALSE(firstReport["preferences"].contains("Tutorial0")) << "the tutorial was not cleared";

    // The second run opens the panel, to see what its slider shows.
    const auto reopen = dir / "second-input.json";
    std::ofstream(reopen) << nlohmann::json{{"events", Tap(2, "Canvas/Gear")}}.dump();
    const auto second = e2e::RunSwirlkit(common + " --frames 8 --input '" + reopen.string() + "' --report '" +
                                         (dir / "second.json").string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    const auto report = e2e::ReadJson(dir / "second.json");
    const auto& prefs = report["preferences"];
    EXPECT_EQ(prefs["climbingLevels"]["value"], 1);
    EXPECT_FLOAT_EQ(prefs["sound"]["value"].get<float>(), sound);
    EXPECT_EQ(*Field(report, "Settings", "Settings", "language"), 1) << "Russian";
    const nlohmann::json* slider = Field(report, kBox + "Sound", "Slider", "value");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->get<float>(), sound, 1e-3f) << "the panel's slider shows the stored volume";
    // The lever stands where that volume puts it: its travel is 0.04 either side of x = 0, loud at -0.04.
    float leverX = 0;
    for (const auto& o : report["objects"])
        if (o["path"] == "HUD/Volume/Knob") leverX = o["position"][0].get<float>();
    EXPECT_NEAR(leverX, 0.04f - 0.08f * sound, 1e-4f);
    const nlohmann::json* card = nullptr;
    for (const auto& o : report["objects"])
        if (o["path"] == "HUD/Tutorial/Step0") card = &o;
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE((*card)["active"].get<bool>()) << "the tutorial starts over from its first card";
    EXPECT_FALSE(prefs.contains("Tutorial0"));
}

}  // namespace
