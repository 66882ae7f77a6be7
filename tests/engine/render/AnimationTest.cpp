// Animator flags, clip curves and events, and timelines, run headless.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// Counts the calls that clips and event lists make.
class Probe : public Component {
public:
    // Calls of End and Hit are counted apart, so a test can tell a clip's own event from the end
    // events of a flag.
    int ended = 0;
    int hits = 0;
    std::string last;
    void End() { ++ended; }
    void Hit(const std::string& what) {
        ++hits;
        last = what;
    }
    // The names given here are the ones the JSON below uses under "call"; a method left out could
    // not be reached from a clip or an event list.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Operation("End", &Probe::End).Operation("Hit", &Probe::Hit);
    }
};

class AnimationTest : public ::testing::Test {
protected:
    // The host takes a callback that adds Probe to its type registry, so scenes can name "Probe"
    // as a component type.
    AnimationTest()
        : host_([](TypeRegistry& r) {
              auto b = r.Register<Probe>("Probe");
              Probe::Describe(b);
          }) {
        RegisterRenderAssets(host_.services().assets, host_.services().log);
        // A key is a time followed by the values at that time. Show raises y from 0 to 1 and fades
        // Lid in over 0.5 s, with one event at the halfway point. The empty path means the
        // animated object itself, and "Lid" its child.
        host_.WriteContent("animations/Show.json", R"({"curves": [
            {"path": "", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]},
            {"path": "Lid", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
          "events": [{"time": 0.25, "component": "Probe", "call": "Hit", "args": ["middle"]}]})");
        // Hide leaves the path out, which also addresses the object itself, and takes 0.25 s, half
        // as long as Show.
        host_.WriteContent("animations/Hide.json", R"({"curves": [
            {"property": "localPosition", "keys": [[0, 0, 1, 0], [0.25, 0, 0, 0]]}]})");
    }

    // Flag Show has a clip for each value but a single onEnd list, which runs after either clip.
    void LoadNotepad() {
        host_.LoadSceneJson(R"({"objects": [{"name": "Note", "components": [
            {"type": "Probe"},
            {"type": "Animator", "fields": {"flags": [{"name": "Show", "onTrue": {"asset": "animations/Show.json"},
              "onFalse": {"asset": "animations/Hide.json"},
              "onEnd": [{"target": "Note", "component": "Probe", "call": "End"}]}]}}],
          "children": [{"name": "Lid", "components": [{"type": "SpriteRenderer"}]}]}]})");
    }
    Vec3 NotePosition() { return host_.Object("Note").transform().LocalPosition(); }
    TestHost host_;
};

TEST_F(AnimationTest, AFlagPlaysItsClipThenRunsTheEndEvents) {
    LoadNotepad();
    auto& animator = host_.Get<Animator>("Note");
    auto& probe = host_.Get<Probe>("Note");
    animator.SetBool("Show", true);
    EXPECT_TRUE(animator.GetBool("Show"));
    // 15 steps of 1/60 s are half of the 0.5 s clip, so y and alpha both stand at 0.5 and the
    // event at 0.25 s has just fired.
    host_.Step(15, 1.0f / 60);  // 0.25 s
    EXPECT_NEAR(NotePosition().y, 0.5f, 1e-4);
    EXPECT_NEAR(host_.Get<SpriteRenderer>("Note/Lid").color.a, 0.5f, 1e-4);
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(probe.last, "middle");
    EXPECT_EQ(probe.ended, 0);
    // 35 steps make about 0.58 s, past the clip's end: the last key's value must hold, and neither
    // the event nor the end call may run twice.
    host_.Step(20, 1.0f / 60);
    EXPECT_NEAR(NotePosition().y, 1.0f, 1e-6);
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(probe.hits, 1);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimationTest, SettingAFlagToItsValueDoesNothingAndTheOtherValuePlaysTheOtherClip) {
    LoadNotepad();
    auto& animator = host_.Get<Animator>("Note");
    // The scene gives the flag no value, so it starts out false and this call changes nothing.
    animator.SetBool("Show", false);
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetBool("Show", true);
    // 40 default steps of 1/60 s are about 0.67 s, enough to finish Show; the 20 steps after the
    // toggle are about 0.33 s and finish Hide.
    host_.Step(40);
    animator.SetBool("Show", !animator.GetBool("Show"));
    host_.Step(20);
    EXPECT_NEAR(NotePosition().y, 0.0f, 1e-6);
    // One end call for Show and one for Hide.
    EXPECT_EQ(host_.Get<Probe>("Note").ended, 2);
}

TEST_F(AnimationTest, AnUnknownFlagIsAWarning) {
    LoadNotepad();
    host_.Get<Animator>("Note").SetBool("Fade", true);
    EXPECT_TRUE(host_.LogLines().Contains(LogLevel::Warning, "no flag 'Fade'"));
    // The refused SetBool must not create the flag; reading an unknown one gives false.
    EXPECT_FALSE(host_.Get<Animator>("Note").GetBool("Fade"));
}

TEST_F(AnimationTest, ABadClipFileNamesItselfWhenTheSceneLoads) {
    host_.WriteContent("animations/Bad.json", R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})");
    // The inner handler inspects the message and rethrows, so that EXPECT_THROW still sees the
    // exception and confirms its type.
    EXPECT_THROW(
        {
            try {
                host_.LoadSceneJson(
                    R"({"objects": [{"name": "N", "components": [{"type": "Animator", "fields":
                    {"flags": [{"name": "Show", "onTrue": {"asset": "animations/Bad.json"}}]}}]}]})");
            } catch (const SceneLoadError& e) {
                EXPECT_NE(std::string(e.what()).find("animations/Bad.json"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("wobble"), std::string::npos) << e.what();
                throw;
            }
        },
        SceneLoadError);
}

TEST_F(AnimationTest, ATimelineRunsItsActionsInTimeOrder) {
    // The actions are listed out of order on purpose: the deactivation at 0.5 s comes first in the
    // file, so playing them in file order would fail the checks below.
    host_.WriteContent("timelines/Intro.json", R"({"actions": [
        {"time": 0.5, "type": "deactivate", "target": "Panel"},
        {"time": 0.0, "type": "activate", "target": "Panel"},
        {"time": 0.2, "type": "invoke", "events": [{"target": "Director", "component": "Probe", "call": "Hit", "args": ["go"]}]},
        {"time": 0.3, "type": "clip", "target": "Panel", "clip": "animations/Hide.json"}]})");
    // Panel starts inactive, so finding it active after the first step proves that the action at
    // time 0 ran.
    host_.LoadSceneJson(R"({"objects": [
        {"name": "Director", "components": [{"type": "Probe"},
          {"type": "TimelinePlayer", "fields": {"timeline": {"asset": "timelines/Intro.json"}}}]},
        {"name": "Panel", "active": false}]})");
    host_.Step(1);  // started: time 0
    EXPECT_TRUE(host_.Object("Panel").ActiveSelf());
    host_.Step(12);  // 0.2 s
    EXPECT_EQ(host_.Get<Probe>("Director").hits, 1);
    host_.Step(6);  // 0.3 s: the clip has started from its first pose (y 1, falling to 0 in 0.25 s)
    // Panel itself lies at y 0, so a value above 0.9 can come only from the clip's first key.
    EXPECT_GT(host_.Object("Panel").transform().LocalPosition().y, 0.9f);
    // The clip started at 0.3 s would run until 0.55 s; the deactivation comes before it is over.
    host_.Step(12);  // 0.5 s
    EXPECT_FALSE(host_.Object("Panel").ActiveSelf());
    // 10 more steps reach about 0.67 s, beyond both the last action and the clip's end.
    host_.Step(10);
    EXPECT_FALSE(host_.Get<TimelinePlayer>("Director").IsPlaying());
}

TEST_F(AnimationTest, ATimelineActionOnAMissingObjectIsLoggedAndTheRestRuns) {
    // The failing action stands first at the same time as the good one, so the good one runs only
    // if the error does not stop the list.
    host_.WriteContent("timelines/T.json", R"({"actions": [
        {"time": 0, "type": "activate", "target": "Nowhere"},
        {"time": 0, "type": "invoke", "events": [{"target": "Director", "component": "Probe", "call": "End"}]}]})");
    host_.LoadSceneJson(R"({"objects": [{"name": "Director", "components": [{"type": "Probe"},
        {"type": "TimelinePlayer", "fields": {"timeline": {"asset": "timelines/T.json"}}}]}]})");
    host_.Step(1);
    EXPECT_TRUE(host_.LogLines().Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(host_.Get<Probe>("Director").ended, 1);
}

}  // namespace
}  // namespace engine::test
