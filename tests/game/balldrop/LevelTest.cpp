// The ball-drop level's score, progress bar, win and loss, main menu and the camera that follows down.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/balldrop/CameraController.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/LevelSummary.h"
#include "game/balldrop/ScoreController.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

// The scene the tests below share. LevelManager has no transform of its own, so it stands at
// height 0, and the camera starts at 6 over a ball at 1, which gives the distance of 5 the follow
// test counts on. Lose and Win start inactive and Menu active, so a test can tell which panel a
// win, a loss or a press has switched. The score label is a TextMesh in the world, while the two
// level labels are Text under the canvas.
const char* kLevelScene = R"({"objects": [
  {"name": "LevelManager", "components": [
    {"type": "ScoreController", "fields": {"currentLevel": {"ref": "Canvas/Level"}, "nextLevel": {"ref": "Canvas/Next"},
      "currentScore": {"ref": "Score"}, "bar": {"ref": "Canvas/Bar", "component": "Slider"}}},
    {"type": "LevelCondition", "fields": {"losePanel": {"ref": "Lose"}, "winPanel": {"ref": "Win"}, "mainMenu": {"ref": "Menu"}}}]},
  {"name": "Ball", "tag": "Player", "transform": {"position": [0, 1, 0]}},
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 6, -10]},
   "components": [{"type": "Camera"}, {"type": "CameraController", "fields": {"player": {"ref": "Ball"}}}]},
  {"name": "Score", "components": [{"type": "TextMesh"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
  {"name": "Lose", "active": false}, {"name": "Win", "active": false}, {"name": "Menu"}
]})";

struct Level {
    // A value of -1 saves nothing, so the controllers meet an empty store, while 0 is saved like
    // any other number. Saving has to come before the load, because the labels are expected to
    // show the stored values after the first frame.
    explicit Level(int storedLevel = -1, int storedScore = -1) {
        engine::InstallUi(h.host.host());
        if (storedLevel >= 0) h.Scrambled().SaveObject("Level", storedLevel);
        if (storedScore >= 0) h.Scrambled().SaveObject("Score", storedScore);
        h.host.LoadSceneJson(kLevelScene);
        h.host.Step();
    }
    // Takes a name or a path and tries the canvas Text first, then falls back to the TextMesh, so
    // one call reads either kind of label.
    std::string Label(const char* name) {
        if (auto* ui = h.host.Object(name).GetComponent<engine::Text>()) return ui->text;
        return h.host.Get<engine::TextMesh>(name).text;
    }
    ScoreController& Score() { return h.host.Get<ScoreController>("LevelManager"); }
    LevelCondition& Condition() { return h.host.Get<LevelCondition>("LevelManager"); }
    // Sets the height outright, with x and z back at 0, then runs one frame so that the
    // controllers see the new position before the test reads their results.
    void MoveBall(float y) {
        h.host.Object("Ball").transform().SetPosition({0, y, 0});
        h.host.Step();
    }
    GameHost h;
};

// The level shows as stored (a first run shows 0), the next-level label one more.
TEST(BallDropLevel, TheStoredLevelAndScoreShowAtStart) {
    Level first;
    EXPECT_EQ(first.Label("Canvas/Level"), "0");
    EXPECT_EQ(first.Label("Canvas/Next"), "1");
    EXPECT_EQ(first.Label("Score"), "0");
    Level later(4, 12);
    EXPECT_EQ(later.Label("Canvas/Level"), "4");
    EXPECT_EQ(later.Label("Canvas/Next"), "5");
    later.Score().AddPoint();
    EXPECT_EQ(later.Label("Score"), "13");
}

TEST(BallDropLevel, AWinCarriesTheScoreIntoTheNextLevel) {
    Level l(4, 12);
    l.Score().AddPoint();
    // Win has to write the store and switch the panels within the call, since no frame runs before
    // the checks. The score goes in as 12 + 1 = 13 and the level as 4 + 1 = 5.
    l.Condition().Win();
    EXPECT_EQ(l.h.Scrambled().LoadObject<int>("Score"), 13);
    EXPECT_EQ(l.h.Scrambled().LoadObject<int>("Level"), 5);
    EXPECT_TRUE(l.h.host.Object("Win").ActiveSelf());
    EXPECT_FALSE(l.h.host.Object("Lose").ActiveSelf());
    EXPECT_FALSE(l.h.host.Object("Menu").ActiveSelf()) << "a level won without a press closes the menu too";
}

TEST(BallDropLevel, ALossKeepsTheBestScoreAndStartsTheLevelAgainFromNothing) {
    struct Case {
        int best;  // -1: none stored yet
        int score, bestAfter;
    };
    // A first loss with nothing stored records even a score of 0, a score of 5 leaves a best of 10
    // alone, and the same 5 replaces a best of 3.
    const Case cases[] = {{-1, 0, 0}, {10, 5, 10}, {3, 5, 5}};
    for (const Case& c : cases) {
        Level l(2, c.score);
        // The best score is saved after the level has started, so Lose passes only if it reads the
        // store when it is called. The key must keep this spelling to match the one Lose uses.
        if (c.best >= 0) l.h.Scrambled().SaveObject("HightScore", c.best);
        l.Condition().Lose();
        EXPECT_EQ(l.h.Scrambled().LoadObject<int>("HightScore"), c.bestAfter) << c.best << " " << c.score;
        EXPECT_EQ(l.h.Scrambled().LoadObject<int>("Score"), 0);
        EXPECT_EQ(l.h.Scrambled().LoadObject<int>("Level"), 2);  // the level stays
        EXPECT_TRUE(l.h.host.Object("Lose").ActiveSelf());
        EXPECT_FALSE(l.h.host.Object("Menu").ActiveSelf());
    }
}

TEST(BallDropLevel, TheBarFollowsOnlyNewLowestPointsBelowTheTop) {
    Level l;
    l.Score().SetEnd(-20.0f);  // the course runs from 3 below the manager (y = -3) to -20
    auto& bar = l.h.host.Get<engine::Slider>("Canvas/Bar");
    // This is lower than the ball's start at 1 but still above the manager at height 0, so the bar
    // stays empty.
    l.MoveBall(0.5f);
    EXPECT_FLOAT_EQ(bar.value, 0.0f);
    l.MoveBall(-2.0f);
    // The course is 20 - 3 = 17 long, and the expected value is the ball's depth below height 0
    // over that length: 2 / 17 here and 4 / 17 at the end.
    EXPECT_NEAR(bar.value, 2.0f / 17.0f, 1e-6f);
    l.MoveBall(-1.0f);  // a bounce up leaves it
    EXPECT_NEAR(bar.value, 2.0f / 17.0f, 1e-6f);
    l.MoveBall(-4.0f);
    EXPECT_NEAR(bar.value, 4.0f / 17.0f, 1e-6f);
}

// What the end panels tell: the best of the stored best and this run's score, and how far down the course
// (from the top, this object's height 0, to the win platform 1 below its end) the lowest point reached lies.
TEST(BallDropLevel, TheBestScoreAndTheDepthReachedForTheEndPanels) {
    struct Case {
        int storedBest;  // -1: none yet
        int score, best;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{-1, 7, 7}, Case{10, 7, 10}, Case{3, 7, 7}}) {
        Level l(0, c.score);
        if (c.storedBest >= 0) l.h.Scrambled().SaveObject("HightScore", c.storedBest);
        EXPECT_EQ(l.Score().BestScore(), c.best) << c.storedBest << " " << c.score;
    }
    Level l;
    EXPECT_EQ(l.Score().DepthPercent(), 0) << "no course yet";
    l.Score().SetEnd(-19.0f);  // the platform at -20
    l.MoveBall(-5.0f);
    EXPECT_EQ(l.Score().DepthPercent(), 25);
    l.MoveBall(-1.0f);  // a bounce up keeps the lowest point
    EXPECT_EQ(l.Score().DepthPercent(), 25);
    l.MoveBall(-30.0f);
    EXPECT_EQ(l.Score().DepthPercent(), 100);
}

TEST(BallDropLevel, ASummaryLineFillsInEveryPlaceholder) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    for (const Case& c : {Case{"Best score: {best}", "Best score: 12"},
                          Case{"{depth}% of the tower done\nBest score: {best}", "40% of the tower done\nBest score: 12"},
                          Case{"{best}/{best} {depth}", "12/12 40"}, Case{"no numbers", "no numbers"},
                          Case{"{bes}{depth", "{bes}{depth"}})
        EXPECT_EQ(LevelSummary::Fill(c.pattern, 12, 40), c.filled) << c.pattern;
}

TEST(BallDropLevel, TheFirstPressClosesTheMainMenu) {
    Level l;
    EXPECT_TRUE(l.h.host.Object("Menu").ActiveSelf());
    l.h.host.Press({270, 480});
    l.h.host.Step();
    EXPECT_FALSE(l.h.host.Object("Menu").ActiveSelf());
}

TEST(BallDropLevel, TheCameraFollowsTheBallDownButNeverUp) {
    Level l;  // camera 5 above the ball
    auto& cam = l.h.host.Object("Main Camera").transform();
    l.h.host.Object("Ball").transform().SetPosition({0, -3, 0});
    // The camera eases toward its place, so it gets two seconds to settle at -3 + 5 = 2, and the
    // check allows 0.01 of remaining distance.
    l.h.host.Step(120);
    EXPECT_NEAR(cam.Position().y, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(cam.Position().z, -10.0f);
    // Keeping the distance of 5 would put the camera at 9; it has to stay at 2 instead.
    l.MoveBall(4.0f);
    l.h.host.Step(30);
    EXPECT_NEAR(cam.Position().y, 2.0f, 0.01f);
}

TEST(BallDropLevel, RestartLoadsTheSameSceneAgainAndExitTheFirstOne) {
    Level l;
    l.h.host.WriteContent("scenes/Other.json", kLevelScene);
    // A second scene is made active first, so that restarting the current scene and going back to
    // the first one lead to different names.
    l.h.host.services().scenes.LoadNow("Other");
    l.h.host.Step();
    // Kept only to compare addresses. It must not be dereferenced after the restart, which
    // replaces the scene.
    const engine::Scene* before = &l.h.host.scene();
    l.h.host.Get<LevelCondition>("LevelManager").RestartLevel();
    l.h.host.Step();
    EXPECT_EQ(l.h.host.services().scenes.ActiveName(), "Other");
    EXPECT_NE(&l.h.host.scene(), before);
    // The first scene gets new content without a LevelManager before Exit loads it, and the change
    // of scene shows after the next frame.
    l.h.host.WriteContent("scenes/Test.json", R"({"objects": [{"name": "First"}]})");
    l.h.host.Get<LevelCondition>("LevelManager").Exit();
    l.h.host.Step();
    EXPECT_EQ(l.h.host.services().scenes.ActiveName(), "Test");
}

}  // namespace
