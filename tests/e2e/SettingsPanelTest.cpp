// The settings panel of the shipped workshop: the gear opens it in every window shape, Esc opens and
// closes it, each setting takes effect and is stored, its volume sliders and the volume lever agree
// whichever moved, and presses and drags on it reach nothing under it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Texture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenMode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/TutorialObject.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestHost.h"
#include "tests/e2e/ShippedWorkshop.h"

namespace settings_panel {

using e2e::Window;
const std::string kPanel = "Canvas/SettingsPanel";
const std::string kBox = kPanel + "/Box/";

struct Panel {
    explicit Panel(Window w = {540, 960})
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, 100000) {
        e2e::ReadyForTheWorkshop(game, w.width, w.height, engine::RenderMode::Null);
        host().services().Get<engine::AdService>().SetMode(engine::AdsMode::Off);
        e2e::OpenWorkshop(game);
    }
    engine::test::TestHost& host() { return game.host; }
    Settings& settings() { return host().Get<Settings>("Settings"); }
    SettingsPanel& panel() { return host().Get<SettingsPanel>("Canvas/Gear"); }
    engine::PreferencesStore& prefs() { return game.Prefs(); }
    engine::Rect Drawn(const std::string& path) {
        engine::Rect r;
        EXPECT_TRUE(e2e::DrawnRect(host(), host().Object(path), r)) << path << " draws nothing";
        return r;
    }
    // Taps a screen-space element at its centre; it must be what takes the press there.
    void Tap(const std::string& path) {
        const engine::Vec2 at = Drawn(path).Center();
        const engine::Graphic* hit =
            engine::EventSystem::Raycast(host().scene(), host().services().settings.ScreenSize(), at);
        ASSERT_EQ(engine::EventSystem::ReceiverOf(hit), &host().Object(path)) << path << " is covered";
        host().Press(at);
        host().Step();
        host().Release();
        host().Step(2);
    }
    void Open() {
        Tap("Canvas/Gear");
        bot.Step(2);
        ASSERT_TRUE(panel().IsOpen());
    }
    // Presses at fraction `at` of the slider's width and lets go.
    void SetSlider(const std::string& name, float at) {
        const engine::Rect r = Drawn(kBox + name);
        host().Press({r.x + r.width * at, r.y + r.height * 0.5f});
        host().Step();
        host().Release();
        host().Step(2);
    }
    engine::Slider& Slider(const std::string& name) { return host().Get<engine::Slider>(kBox + name); }
    float LeverX() { return host().Object("HUD/Volume/Knob").transform().Position().x; }
    std::string Label(const std::string& path) { return host().Get<engine::Text>(kBox + path).text; }
    engine::test::GameHost game;
    e2e::PainterBot bot;
};

class GearIn : public ::testing::TestWithParam<Window> {};

TEST_P(GearIn, TheWindowAndOpensThePanelWhollyInside) {
    Panel w(GetParam());
    const engine::Vec2 screen = w.host().services().settings.ScreenSize();
    const engine::Rect gear = w.Drawn("Canvas/Gear");
    EXPECT_GE(gear.x, -e2e::kSlack);
    EXPECT_GE(gear.y, -e2e::kSlack);
    EXPECT_LE(gear.x + gear.width, screen.x + e2e::kSlack);
    EXPECT_LE(gear.y + gear.height, screen.y + e2e::kSlack);
    EXPECT_GE(std::min(gear.width, gear.height), 28.0f) << "too small to tap";
    for (const auto& c : e2e::DrawnControls(w.host())) {
        if (c.path != "Canvas/Gear" && c.path.rfind(kPanel, 0) != 0) {
            EXPECT_FALSE(e2e::Overlap(gear, c.rect)) << "the gear overlaps " << c.path;
        }
    }
    w.Open();
    const engine::Rect box = w.Drawn(kPanel + "/Box");
    EXPECT_GE(box.x, -e2e::kSlack);
    EXPECT_GE(box.y, -e2e::kSlack);
    EXPECT_LE(box.x + box.width, screen.x + e2e::kSlack);
    EXPECT_LE(box.y + box.height, screen.y + e2e::kSlack);
    // The smallest text of the panel, its rows, at this window's scale.
    const float scale = box.height / 500.0f;
    EXPECT_GE(22.0f * scale, e2e::kSmallestText);
}

INSTANTIATE_TEST_SUITE_P(Windows, GearIn,
                         ::testing::Values(Window{420, 640}, Window{540, 960}, Window{1280, 720},
                                           Window{1920, 1080}),
                         [](const auto& window) { return e2e::Name(window.param); });

TEST(SettingsPanel, EscOpensAndClosesItAndTheCloseButtonCloses) {
    Panel w;
    EXPECT_FALSE(w.panel().IsOpen());
    w.host().Back();
    w.host().Step();
    EXPECT_TRUE(w.panel().IsOpen());
    w.host().Back();
    w.host().Step();
    EXPECT_FALSE(w.panel().IsOpen());
    w.Open();
    w.Tap(kBox + "Close");
    w.host().Step();
    EXPECT_FALSE(w.panel().IsOpen());
    // The gear twice in a row leaves it open (the second tap lands on the shade).
    w.Open();
    w.host().Press(w.Drawn("Canvas/Gear").Center());
    w.host().Step();
    w.host().Release();
    w.host().Step();
    EXPECT_TRUE(w.panel().IsOpen());
}

TEST(SettingsPanel, TheSlidersAndTheLeverAgreeWhicheverMoved) {
    Panel w;
    w.Open();
    w.SetSlider("Sound", 0.25f);
    const float sound = w.settings().EffectVolume();
    EXPECT_NEAR(sound, 0.25f, 0.08f);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("sound", -1), sound);
    // The lever stands where that volume puts it, and remembers it.
    const float stored = w.prefs().GetFloat("soundStick", -100);
    EXPECT_FLOAT_EQ(stored, w.LeverX());
    w.SetSlider("Music", 0.5f);
    EXPECT_NEAR(w.settings().music->Volume(), 0.05f, 0.01f);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("music", -1), w.settings().music->Volume());
    w.Tap(kBox + "Close");
    w.host().Step();

    // Now the lever: dragged to its loud end, both sliders show full.
    const engine::Rect knob = w.Drawn("HUD/Volume/Knob");
    w.host().Press(knob.Center());
    w.host().Step();
    for (int i = 1; i <= 10; ++i) {
        w.host().Move(knob.Center() + engine::Vec2(40.0f * static_cast<float>(i), 0));
        w.host().Step();
    }
    w.host().Release();
    w.host().Step(2);
    EXPECT_FLOAT_EQ(w.settings().EffectVolume(), 1.0f);
    w.Open();
    EXPECT_FLOAT_EQ(w.Slider("Sound").Value(), 1.0f);
    EXPECT_FLOAT_EQ(w.Slider("Music").Value(), w.Slider("Music").maxValue);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("sound", -1), 1.0f);
}

TEST(SettingsPanel, SwitchesStoreTheirChoiceAndShowIt) {
    Panel w;
    w.Open();
    ASSERT_FALSE(game::ClimbingLevelsOn(w.host().services()));
    EXPECT_EQ(w.Label("Climb/Label"), "Climbing levels: off");
    w.Tap(kBox + "Climb");
    w.host().Step();
    EXPECT_TRUE(game::ClimbingLevelsOn(w.host().services()));
    EXPECT_EQ(w.prefs().GetInt(game::kClimbingLevelsKey, 0), 1);
    EXPECT_EQ(w.Label("Climb/Label"), "Climbing levels: on");

    auto& mode = w.host().services().Get<engine::ScreenMode>();
    EXPECT_EQ(w.Label("FullScreen/Label"), "Full screen: off");
    w.Tap(kBox + "FullScreen");
    w.host().Step();
    EXPECT_TRUE(mode.Fullscreen());
    EXPECT_EQ(w.Label("FullScreen/Label"), "Full screen: on");
    mode.Toggle();  // F11 while the panel shows
    w.host().Step();
    EXPECT_EQ(w.Label("FullScreen/Label"), "Full screen: off");
}

TEST(SettingsPanel, LanguageShowsAtOnceAndReplayTutorialStartsItOver) {
    Panel w;
    w.Open();
    w.Tap(kBox + "Russian");
    w.host().Step(3);
    EXPECT_EQ(w.settings().language, Languages::Russian) << "the scene was loaded again in the new language";
    EXPECT_EQ(w.game.Plain().TryLoad<Languages>("Language"), Languages::Russian);
    EXPECT_FALSE(w.panel().IsOpen());
    EXPECT_EQ(w.host().Get<engine::Text>("Canvas/BallGame/Caption").text, "Игра с мячом");
    w.Open();
    EXPECT_EQ(w.Label("Climb/Label"), "Растущая сложность: выкл.");

    // Skip the first card of the tutorial, then replay it: it shows again at once.
    w.Tap(kBox + "Close");
    w.host().Step();
    w.host().Get<TutorialObject>("HUD/Tutorial/Step0").Complete();
    w.host().Step(2);
    ASSERT_EQ(w.prefs().GetInt("Tutorial0", 0), 1);
    w.prefs().SetInt("Tutorial3", 1);
    w.prefs().SetInt("TutorialSeen", 7);  // not a step's key
    w.Open();
    w.Tap(kBox + "Tutorial");
    w.host().Step(3);
    EXPECT_FALSE(w.prefs().HasKey("Tutorial0"));
    EXPECT_FALSE(w.prefs().HasKey("Tutorial3"));
    EXPECT_TRUE(w.prefs().HasKey("TutorialSeen"));
    EXPECT_TRUE(w.host().Object("HUD/Tutorial/Step0").ActiveInHierarchy()) << "the first card shows again";
    EXPECT_EQ(w.settings().language, Languages::Russian);
}

// Presses and drags on the open panel, away from its controls and on them: the world stays as it was.
TEST(SettingsPanel, PressesAndDragsOnItReachNothingUnderIt) {
    Panel w;
    w.bot.Tap("HUD/Notes/NoteA/Take");
    w.bot.Step(30);
    const Order* order = w.settings().GetCurrentOrder();
    ASSERT_NE(order, nullptr);
    engine::GameObject* toy = w.host().scene().FindWithTag("Paintable");
    ASSERT_NE(toy, nullptr);
    const auto texels = [&] {
        const auto px = toy->GetComponent<engine::Renderer>()->material()->MainTexture()->Pixels();
        return std::vector<engine::Color32>(px.begin(), px.end());
    };
    const auto before = texels();
    const engine::Transform& pivot = w.host().Object("CameraPivot").transform();
    const engine::Quat turn = pivot.Rotation();
    const float fov = engine::Camera::Main(w.host().scene())->fieldOfView;
    const int coins = w.settings().coins;
    w.Open();
    const engine::Vec2 toyAt = engine::ScriptedInput::ScreenPointOf(*toy);
    const engine::Rect box = w.Drawn(kPanel + "/Box");
    for (const engine::Vec2 at :
         {toyAt, box.Center(), engine::Vec2{box.x + 6, box.y + 6}, w.Drawn("HUD/Notes/NoteB").Center(),
          w.Drawn("HUD/Buttons/Done").Center()}) {
        w.host().Press(at);
        w.host().Step();
        for (int i = 1; i <= 8; ++i) {
            w.host().Move(at + engine::Vec2(15.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)));
            w.host().Step();
        }
        w.host().Release();
        w.host().Step(5);
    }
    EXPECT_TRUE(w.panel().IsOpen());
    EXPECT_EQ(w.settings().GetCurrentOrder(), order);
    EXPECT_TRUE(texels() == before) << "paint went through the panel";
    EXPECT_EQ(pivot.Rotation(), turn) << "the view turned";
    EXPECT_EQ(engine::Camera::Main(w.host().scene())->fieldOfView, fov);
    EXPECT_EQ(w.settings().coins, coins);
}

}  // namespace settings_panel
