// The shipped workshop played through the pointer: the tutorial of the first order, the notepad before any
// order, the fade, a bought palette, the colour list and marks, and the volume lever.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Texture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Storage.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/common/Pallete.h"
#include "game/presentation/SoundStick.h"
#include "game/presentation/TutorialObject.h"
#include "game/state/Settings.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/e2e/PainterBot.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kSteps = 9;
const std::string kHud = "HUD/";

struct Played {
    explicit Played(const std::string& language = "en")
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}, language) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        Start();
    }
    void Start() {
        game.host.services().scenes.LoadNow("Workshop");
        game.host.Step(2);
    }
    engine::test::TestHost& host() { return game.host; }
    Settings& settings() { return host().Get<Settings>("Settings"); }
    engine::GameObject* FindActive(const std::string& path) {
        engine::GameObject* o = host().scene().FindPath(path);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    // The tutorial steps showing now.
    std::vector<int> Showing() {
        std::vector<int> out;
        for (int k = 0; k < kSteps; ++k)
            if (FindActive(kHud + "Tutorial/Step" + std::to_string(k))) out.push_back(k);
        return out;
    }
    engine::Vec2 OnScreen(engine::GameObject& o) { return engine::ScriptedInput::ScreenPointOf(o); }
    engine::Vec2 CentreOf(const std::string& canvasPath) {
        engine::Rect r;
        engine::ScreenRectOf(host().Object(canvasPath), host().services().settings.ScreenSize(), r);
        return r.Center();
    }
    void Drag(engine::Vec2 from, engine::Vec2 by, int frames) {
        host().Press(from);
        host().Step();
        for (int i = 1; i <= frames; ++i) {
            host().Move(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            host().Step();
        }
        host().Release();
        host().Step();
    }
    void Click(engine::Vec2 at) { Drag(at, {0, 0}, 0); }
    engine::test::GameHost game;
};

// Follows the tutorial while the player plays the first order: which steps showed, in which order, and
// what each said aloud while it showed.
struct StepWatch {
    std::vector<int> order;
    std::map<int, std::string> spoken;
    void Look(Played& w) {
        const std::vector<int> showing = w.Showing();
        EXPECT_LE(showing.size(), 1u) << "two cards at once";
        for (int k : showing) {
            if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
            auto& voice = w.host().Get<engine::AudioSource>(kHud + "Tutorial/Step" + std::to_string(k));
            if (!spoken.count(k) && voice.IsPlaying() && voice.Clip()) spoken[k] = voice.Clip()->name;
        }
    }
};

// One first order, as the cards ask: take it, pick a colour, paint, turn, zoom, look at the order, finish,
// clear, and take the next one. After each action the frames run until the card changes (or a second has
// passed).
void PlayTheFirstOrder(Played& w, StepWatch& watch) {
    auto& host = w.host();
    e2e::PainterBot bot(host, 100000);
    // A second of play after each action, and the whole of any video it brought (the notepad's first
    // opening shows one; it takes the screen and every press while it plays).
    const auto settle = [&] {
        const auto& ads = host.services().Get<engine::AdService>();
        for (int i = 0; i < 60 || (ads.Playing() && i < 6000); ++i) {
            watch.Look(w);
            host.Step();
        }
        watch.Look(w);
    };
    settle();
    bot.Tap(kHud + "Notes/NoteA/Take");
    settle();
    bot.Tap(kHud + "Cells0/Cell2");
    settle();
    engine::GameObject* toy = host.scene().FindWithTag("Paintable");
    ASSERT_NE(toy, nullptr);
    w.Drag(w.OnScreen(*toy), {0, 6}, 6);  // holding on the toy paints it
    settle();
    const engine::Vec2 screen = host.services().settings.ScreenSize();
    w.Drag({screen.x * 0.13f, screen.y * 0.4f}, {150, 0}, 10);  // beside the toy
    settle();
    w.Click(w.CentreOf("Canvas/Zoom"));
    settle();
    bot.Tap(kHud + "Buttons/Order");
    settle();
    bot.Tap(kHud + "Buttons/Done");
    settle();
    bot.Tap(kHud + "Buttons/Clear");
    settle();
    bot.Tap(kHud + "Notes/NoteB/Take");
    settle();
}

class FirstOrder : public testing::TestWithParam<std::string> {};

TEST_P(FirstOrder, ShowsEveryCardInTurnInThePlayersLanguageAndNoneAfter) {
    const std::string language = GetParam();
    Played w(language);
    StepWatch watch;
    PlayTheFirstOrder(w, watch);
    EXPECT_EQ(watch.order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int k = 0; k < kSteps; ++k)
        EXPECT_EQ(watch.spoken[k], "tutorial_" + std::to_string(k) + (language == "ru" ? "_ru" : "_en")) << k;
    EXPECT_TRUE(w.Showing().empty());
    auto& prefs = w.host().services().Get<engine::Storage>().prefs;
    for (int k = 0; k < kSteps; ++k) EXPECT_EQ(prefs.GetInt("Tutorial" + std::to_string(k)), 1) << k;
    EXPECT_TRUE(w.game.Log().Lines().empty() ||
                std::none_of(w.game.Log().Lines().begin(), w.game.Log().Lines().end(),
                             [](const auto& l) { return l.level == engine::LogLevel::Error; }));

    // A returning player sees none of it, nor hears it, whatever they do.
    w.Start();
    StepWatch again;
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Notes/NoteB/Take");
    for (int i = 0; i < 120; ++i) {
        again.Look(w);
        w.host().Step();
    }
    EXPECT_TRUE(again.order.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstOrder, testing::Values("en", "ru"));

// A player who left after two steps finds the bench as they left it, with the third card on it; cleared,
// the card comes back with the next toy.
TEST(FirstOrder, APlayerWhoLeftInTheMiddleFindsTheBenchAndTheNextCardAsLeft) {
    Played w;
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Notes/NoteA/Take");
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Cells0/Cell3");
    w.host().Step(3);
    EXPECT_EQ(w.Showing(), std::vector<int>{2});
    w.Start();
    w.host().Step(30);
    EXPECT_EQ(w.Showing(), std::vector<int>{2}) << "the toy is back on the bench, and so is its card";
    // Another order in place of the toy on the bench: the card still waits for paint on the new toy.
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Notes/NoteB/Take");
    w.host().Step(3);
    EXPECT_EQ(w.Showing(), std::vector<int>{2}) << "the toy going away counted as paint";
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Buttons/Clear");
    w.host().Step(3);
    EXPECT_NE(w.Showing(), std::vector<int>{2}) << "no toy on the bench: its card gives way";
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Notes/NoteA/Take");
    w.host().Step(3);
    EXPECT_EQ(w.Showing(), std::vector<int>{2});
}

TEST(Notepad, BeforeAnyOrderItSaysSoInsteadOfFailing) {
    Played w;
    e2e::PainterBot(w.host(), 1000).Tap(kHud + "Buttons/Order");
    w.host().Step(20);
    EXPECT_TRUE(w.host().Get<engine::Animator>(kHud + "Notepad").GetBool("Show"));
    EXPECT_NE(w.FindActive(kHud + "Notepad/Paper/NoOrder"), nullptr);
    EXPECT_EQ(w.host().scene().FindPath(kHud + "Notepad/Paper/PhotoStage/PhotoNote"), nullptr);
    for (const auto& l : w.game.Log().Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    // With an order the same button shows the ordered toy, and the note goes.
    e2e::PainterBot bot(w.host(), 1000);
    bot.Tap(kHud + "Buttons/Order");
    w.host().Step(10);  // the card shrinks away over the notes, taking the presses there until it is gone
    bot.Tap(kHud + "Notes/NoteA/Take");
    EXPECT_FALSE(w.host().Get<engine::Animator>(kHud + "Notepad").GetBool("Show"));
    bot.Tap(kHud + "Buttons/Order");
    w.host().Step(20);
    EXPECT_EQ(w.FindActive(kHud + "Notepad/Paper/NoOrder"), nullptr);
    EXPECT_NE(w.FindActive(kHud + "Notepad/Paper/PhotoStage/PhotoNote"), nullptr);
}

// On its way to another scene the fade covers the whole screen and takes every press: no order, no colour
// list, no palette.
TEST(Fade, CoversTheScreenAndTakesEveryPressUntilTheNextScene) {
    Played w;
    w.Click(w.CentreOf("Canvas/BallGame"));
    ASSERT_NE(w.FindActive("Canvas/Fade/Shade"), nullptr);
    engine::Rect shade;
    engine::ScreenRectOf(w.host().Object("Canvas/Fade/Shade"), w.host().services().settings.ScreenSize(),
                         shade);
    EXPECT_EQ(shade, (engine::Rect{0, 0, 540, 960}));
    const engine::Vec2 note = w.OnScreen(w.host().Object(kHud + "Notes/NoteA/Take"));
    w.Click(note);
    w.Click(w.CentreOf("Canvas/Colours"));
    EXPECT_EQ(w.settings().GetCurrentOrder(), nullptr);
    EXPECT_FALSE(w.host().Get<engine::Dropdown>("Canvas/Colours").IsShown());
    w.host().Step(40);
    EXPECT_EQ(w.host().services().scenes.ActiveName(), "BallDrop");
}

TEST(Palettes, ABoughtPalettesBoxGoesAtOnceAndTheListAndMarksFollowTheChoice) {
    Played w;
    w.settings().coins = 500;
    e2e::PainterBot bot(w.host(), 1000);
    bot.BuyPalette(2);
    EXPECT_EQ(w.FindActive(kHud + "Palettes/Box2"), nullptr) << "the crate stays over the new palette";
    bot.Tap(kHud + "Palettes/Choice2");
    bot.Tap(kHud + "Cells2/Cell5");
    auto& list = w.host().Get<engine::Dropdown>("Canvas/Colours");
    const auto& colours = w.settings().palletes[2]->GetComponent<Pallete>()->colors;
    EXPECT_EQ(list.optionColors, colours);
    EXPECT_EQ(list.Value(), 5);
    EXPECT_EQ(w.host().Get<engine::Image>("Canvas/Colours/Swatch").color, colours[5]);
    const auto near = [&](const std::string& mark, const std::string& choice) {
        return glm::distance(engine::Vec2(w.host().Object(mark).transform().Position()),
                             engine::Vec2(w.host().Object(choice).transform().Position())) < 1e-4f;
    };
    EXPECT_TRUE(near(kHud + "CellMark", kHud + "Cells2/Cell5"));
    EXPECT_TRUE(near(kHud + "Palettes/PaletteMark", kHud + "Palettes/Choice2"));
    // A colour chosen from the list moves the cell's mark too.
    list.SetValue(1);
    w.host().Step();
    EXPECT_EQ(w.host().Get<newTouchPainter>("CameraPivot/Main Camera").color, colours[1]);
    EXPECT_TRUE(near(kHud + "CellMark", kHud + "Cells2/Cell1"));
}

TEST(Palettes, TheColourListSpeaksThePlayersLanguage) {
    Played w("ru");
    auto& list = w.host().Get<engine::Dropdown>("Canvas/Colours");
    EXPECT_EQ(list.options.front(), "Цвет 1");
    EXPECT_EQ(w.host().Get<engine::Text>("Canvas/Colours/Caption").text, "Цвет 1");
}

// The lever as the player handles it on the screen: at the first start it stands at the loud end (full
// volume); held still it stays put; to the right it is loud, as the loud speaker on its right says; past
// either end it stops exactly there. Its middle is at world x 0 in every window, so its stored place means
// the same whatever the window.
TEST(VolumeLever, HeldStillItStaysAndPastItsEndsItStopsExactly) {
    Played w;
    auto& host = w.host();
    engine::GameObject& knob = host.Object(kHud + "Volume/Knob");
    const float max = host.Get<SoundStick>(kHud + "Volume/Knob").maxPosition;
    auto& click = host.Get<engine::AudioSource>(kHud + "Buttons/Done");
    EXPECT_LT(w.OnScreen(host.Object(kHud + "Volume/Quiet")).x,
              w.OnScreen(host.Object(kHud + "Volume/Loud")).x);
    // World positions far from the origin round to about a millionth of a unit.
    constexpr float kRounding = 1e-5f;
    const engine::Vec2 grab = w.OnScreen(knob);
    const float x0 = knob.transform().Position().x, volume0 = click.Volume();
    EXPECT_NEAR(x0, -max, kRounding);
    EXPECT_EQ(volume0, 1.0f);
    host.Press(grab);
    for (int frame = 0; frame < 60; ++frame) {
        host.Step();
        ASSERT_EQ(knob.transform().Position().x, x0) << "after " << frame << " frames";
    }
    EXPECT_EQ(click.Volume(), volume0);
    host.Move(grab + engine::Vec2(2000, 0));
    host.Step();
    EXPECT_NEAR(knob.transform().Position().x, -max, kRounding) << "the right end";
    EXPECT_FLOAT_EQ(click.Volume(), 1.0f);
    host.Move(grab - engine::Vec2(2000, 0));
    host.Step();
    EXPECT_NEAR(knob.transform().Position().x, max, kRounding) << "the left end";
    EXPECT_FLOAT_EQ(click.Volume(), 0.0f);
    host.Release();
    host.Step();
    EXPECT_NEAR(host.services().Get<engine::Storage>().prefs.GetFloat("soundStick"), max, kRounding);
    // Turning or zooming the view while it is held does not happen: the lever pauses them.
    EXPECT_TRUE(host.Get<newTouchPainter>("CameraPivot/Main Camera").Enabled());
}

}  // namespace
