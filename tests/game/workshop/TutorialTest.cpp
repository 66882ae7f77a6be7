#include <gtest/gtest.h>

#include "game/presentation/TutorialObject.h"
#include "game/state/Languages.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {
// The start events set language 1 (Russian) and the click events language 0 (English), so the
// stored language tells which of them ran last. Index 2 makes the preference key "Tutorial2".
std::string Scene(bool notClickable) {
    return std::string(R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Next", "active": false},
  {"name": "Step", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}, {"type": "TutorialObject", "fields": {
      "index": 2, "notClickable": )") +
           (notClickable ? "true" : "false") + R"(,
      "startEvents": [{"target": "Settings", "component": "Settings", "call": "ChangeLanguage", "args": [1]}],
      "clickEvents": [{"target": "Settings", "component": "Settings", "call": "ChangeLanguage", "args": [0]}]}}]}
]})";
}
}  // namespace

TEST(Tutorial, ATappedStepRunsItsActionsIsRememberedAndGoes) {
    GameHost h;
    h.host.LoadSceneJson(Scene(false));
    h.host.Step();
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);  // start events ran
    EXPECT_EQ(h.Prefs().GetInt("Tutorial2"), 0);
    // The done mark and the click events take effect within this call; the object itself goes by
    // the end of the next frame.
    h.host.Get<TutorialObject>("Step").OnMouseUp();
    EXPECT_EQ(h.Prefs().GetInt("Tutorial2"), 1);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::English);
    h.host.Step();
    EXPECT_EQ(h.host.scene().FindPath("Step"), nullptr);
}

TEST(Tutorial, ADoneStepStillStartsOnceThenRemovesItself) {
    GameHost h;
    // Set before the load, because the step runs its start events during it: Russian is stored
    // before any frame has run.
    h.Prefs().SetInt("Tutorial2", 1);
    h.host.LoadSceneJson(Scene(false));
    EXPECT_NE(h.host.scene().FindPath("Step"), nullptr);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);
    h.host.Step();
    EXPECT_EQ(h.host.scene().FindPath("Step"), nullptr);
}

// No frame is stepped and nothing is tapped, so loading the scene must be enough to mark the step.
TEST(Tutorial, ANotClickableStepIsDoneOnceShown) {
    GameHost h;
    h.host.LoadSceneJson(Scene(true));
    EXPECT_EQ(h.Prefs().GetInt("Tutorial2"), 1);
}

// Completing a step from the scene (its goal, an event list) does what a tap does, once: a step already
// on its way out ignores a tap or a second completion.
TEST(Tutorial, ACompletedStepRunsItsClickEventsOnceAndGoes) {
    GameHost h;
    h.host.LoadSceneJson(Scene(false));
    h.host.Step();
    auto& step = h.host.Get<TutorialObject>("Step");
    step.Complete();
    EXPECT_EQ(h.Prefs().GetInt("Tutorial2"), 1);
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::English);
    // Puts the language back to Russian, so that a second run of the click events would show as
    // English. No frame runs in between, so the step is still there to receive both calls.
    h.host.Get<Settings>("Settings").ChangeLanguage(1);
    step.Complete();
    step.OnMouseUp();
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian) << "its events ran again";
    h.host.Step();
    EXPECT_EQ(h.host.scene().FindPath("Step"), nullptr);
}
