// Leaving a scene behind a fade, timelines on request, timed removal, the blur and the frame-rate label.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "game/presentation/BlurController.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/LevelChanger.h"
#include "game/presentation/TimeLineController.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

constexpr float kFlowFrame = 1.0f / 60.0f;

// A host with the null renderer, so that the GUI pass and the image effects run as in a window.
struct Stage {
    // The member h is built before the constructor body runs, so the host already exists when the
    // null renderer is installed into it.
    Stage() { engine::InstallRendering(h.host.host(), engine::RenderMode::Null); }
    GameHost h;
};

TEST(Flow, AFadeOutLoadsItsSceneWhenTheFadeEnds) {
    Stage s;
    // The clip lasts 0.5 s. FadeOut starts it through the Animator's "Fade" flag, and the flag's
    // onEnd entry calls ChangeScene with no arguments, so the scene name has to be the one given
    // to FadeOut.
    s.h.host.WriteContent(
        "animations/Fade.json",
        R"({"length": 0.5, "curves": [{"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]}]})");
    s.h.host.WriteContent("scenes/Other.json", R"({"objects": [{"name": "There"}]})");
    s.h.host.LoadSceneJson(R"({"objects": [{"name": "Fader", "components": [
      {"type": "Animator", "fields": {"flags": [{"name": "Fade", "onTrue": {"asset": "animations/Fade.json"},
        "onEnd": [{"target": "Fader", "component": "LevelChanger", "call": "ChangeScene", "args": []}]}]}},
      {"type": "LevelChanger"}]}]})");
    s.h.host.Get<LevelChanger>("Fader").FadeOut("Other");
    EXPECT_TRUE(s.h.Log().Contains(engine::LogLevel::Info, "Other"));
    // About 24 frames, or 0.4 s, end inside the clip. The next 12 or so bring the total to about
    // 0.6 s, past its end, when the scene must have changed.
    s.h.host.Step(static_cast<int>(0.4f / kFlowFrame));
    EXPECT_EQ(s.h.host.services().scenes.ActiveName(), "Test");  // still fading
    s.h.host.Step(static_cast<int>(0.2f / kFlowFrame));
    EXPECT_EQ(s.h.host.services().scenes.ActiveName(), "Other");
}

TEST(Flow, AFadeOutWithoutAnAnimatorSaysWhatIsMissing) {
    Stage s;
    s.h.host.LoadSceneJson(R"({"objects": [{"name": "Fader", "components": [{"type": "LevelChanger"}]}]})");
    try {
        s.h.host.Get<LevelChanger>("Fader").FadeOut("Other");
        // Reached when FadeOut returns normally. FAIL records the failure and leaves the test, so
        // a missing exception can't pass unnoticed.
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("needs an Animator"), std::string::npos) << e.what();
    }
}

TEST(Flow, ATimelinePlaysOnRequestAndAMissingOneIsRefused) {
    Stage s;
    s.h.host.WriteContent("timelines/A.json",
                          R"({"actions": [{"time": 0, "type": "activate", "target": "A"}]})");
    s.h.host.WriteContent("timelines/B.json",
                          R"({"actions": [{"time": 0, "type": "activate", "target": "B"}]})");
    // With playOnAwake off and both objects inactive, an active object after the steps can come
    // from the requested timeline alone.
    s.h.host.LoadSceneJson(R"({"objects": [
      {"name": "Director", "components": [{"type": "TimelinePlayer", "fields": {"playOnAwake": false}},
        {"type": "TimeLineController", "fields": {"timelines": [{"asset": "timelines/A.json"}, {"asset": "timelines/B.json"}]}}]},
      {"name": "A", "active": false}, {"name": "B", "active": false}]})");
    auto& director = s.h.host.Get<TimeLineController>("Director");
    // The index counts from 0, so 1 picks B.json. With two timelines, 2 is the first index past
    // the end, and it is refused like -1.
    director.ChangeTimeLine(1);
    s.h.host.Step(2);
    EXPECT_TRUE(s.h.host.Object("B").ActiveSelf());
    EXPECT_FALSE(s.h.host.Object("A").ActiveSelf());
    EXPECT_THROW(director.ChangeTimeLine(2), std::runtime_error);
    EXPECT_THROW(director.ChangeTimeLine(-1), std::runtime_error);
}

TEST(Flow, ADestroyTimerRemovesItsObjectAfterItsTime) {
    Stage s;
    s.h.host.LoadSceneJson(
        R"({"objects": [{"name": "Puff", "components": [{"type": "DestroyTimer", "fields": {"timer": 0.5}}]}]})");
    // About 27 frames fall short of the 0.5 s timer; roughly six more pass it. The margins on both
    // sides absorb the rounding of the frame counts.
    s.h.host.Step(static_cast<int>(0.45f / kFlowFrame));
    EXPECT_NE(s.h.host.scene().Find("Puff"), nullptr);
    s.h.host.Step(static_cast<int>(0.1f / kFlowFrame));
    EXPECT_EQ(s.h.host.scene().Find("Puff"), nullptr);
}

// The blits of one image effect on a picture of `width` x `height` pixels.
std::vector<engine::NullGraphics::BlitRecord> Blur(int iterations, int width, int height, int& quarterW,
                                                   int& quarterH) {
    Stage s;
    s.h.host.LoadSceneJson(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"},
      {"type": "BlurController", "fields": {"iterations": )" +
                           std::to_string(iterations) + "}}]}]}");
    // The cast to a reference throws std::bad_cast if another renderer is installed, so the
    // records read below do come from NullGraphics.
    auto& g = dynamic_cast<engine::NullGraphics&>(s.h.host.services().Get<engine::Graphics>());
    engine::RenderTexture source(width, height, true), destination(width, height, true);
    // Drops whatever was recorded before, so the list holds the blits of the one OnRenderImage
    // call below.
    g.ClearBlits();
    s.h.host.Get<BlurController>("Cam").OnRenderImage(source, destination);
    // Each temporary texture the effect takes must be given back before it returns; otherwise
    // every rendered frame would hold on to more of them.
    EXPECT_EQ(g.TemporariesOut(), 0);
    // Copied because the stage ends with this function. The destination pointers in the records
    // don't outlive it, at least for the last one, so the sizes are read here and handed back
    // through quarterW and quarterH.
    const auto blits = g.Blits();
    quarterW = blits.empty() ? 0 : blits.front().destination->Width();
    quarterH = blits.empty() ? 0 : blits.front().destination->Height();
    EXPECT_EQ(blits.back().destination, &destination);
    EXPECT_FALSE(blits.back().multiTap);
    return blits;
}

TEST(Flow, TheBlurWorksAtAQuarterSizeWithWideningTaps) {
    int w = 0, h = 0;
    // Odd sizes show that the division drops the remainder: 1001 / 4 gives 250 and 803 / 4 gives
    // 200.
    const auto blits = Blur(3, 1001, 803, w, h);
    EXPECT_EQ(w, 250);
    EXPECT_EQ(h, 200);
    ASSERT_EQ(blits.size(), 5u);  // downsample, three passes, the copy
    EXPECT_FLOAT_EQ(blits[0].offsets[0].x, -1.0f);
    // The tap distance starts at 0.5 and grows by 0.6 with each pass. Blit 0 is the downsample, so
    // pass i is found at index i + 1.
    const float spread[] = {0.5f, 1.1f, 1.7f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(blits[static_cast<std::size_t>(i + 1)].multiTap);
        EXPECT_FLOAT_EQ(blits[static_cast<std::size_t>(i + 1)].offsets[2].x, spread[i]) << i;
        EXPECT_FLOAT_EQ(blits[static_cast<std::size_t>(i + 1)].offsets[1].y, spread[i]) << i;
    }
    EXPECT_EQ(Blur(0, 640, 480, w, h).size(), 2u);  // only the downsample, then the copy
}

TEST(Flow, TheFrameRateLabelIsTwoPercentOfTheScreenHigh) {
    Stage s;
    // Two percent of 1920 is 38.4, which is cut to 38 for both the font size and the height of the
    // label.
    s.h.host.services().settings.height = 1920;
    s.h.host.LoadSceneJson(R"({"objects": [{"name": "Stats", "components": [{"type": "FPSDisplay"}]}]})");
    // A frame of 1/60 s is 16.67 ms, shown as 16.7. Many frames are needed because the smoothed
    // value approaches it step by step.
    s.h.host.Step(400);  // the smoothed frame time settles on 1/60 s
    const auto& labels = s.h.host.services().Get<engine::Gui>().Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].style.fontSize, 38);
    EXPECT_FLOAT_EQ(labels[0].rect.height, 38.0f);
    EXPECT_FLOAT_EQ(labels[0].rect.y, 0.0f);
}

}  // namespace
