#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::ScriptedInput;
using engine::test::TestHost;

TEST(ScriptedInput, RefusesBadEventsWithTheirPosition) {
    // The second string is a fragment looked for anywhere in the error, so a row can check the
    // event's position, the reason or both.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"frame": 1, "type": "jump"}]})", "event 0 (frame 1): unknown event type \"jump\""},
        {R"({"events": [{"frame": 1, "type": "press", "x": 1}]})", "event 0 (frame 1)"},
        {R"({"events": [{"frame": 0, "type": "release"}, {"frame": 2, "type": "move", "x": "a", "y": 1}]})",
         "event 1 (frame 2): \"x\" must be a number"},
        {R"({"events": [{"frame": -1, "type": "release"}]})", "event 0"},
        {R"({"events": [{"frame": 3, "type": "touches", "points": [[1]]}]})", "\"points\""},
        {R"({"events": [{"frame": 3, "type": "press", "x": 1, "y": 2, "speed": 3}]})", "no field \"speed\""},
        {R"({"evts": []})", "{\"events\""},
    };
    for (const auto& [json, message] : cases) {
        try {
            // The rows are well-formed JSON, so the refusal has to come from the script's own
            // checks. Only ScriptError is caught; another exception type fails the test.
            ScriptedInput::Parse(nlohmann::json::parse(json));
            ADD_FAILURE() << json;
        } catch (const engine::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptedInput, FeedsPointerTouchesClockAndCallsAtTheirFrames) {
    TestHost host(probes::Register);
    host.LoadSceneJson(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    host.host().AddSystem(
        std::make_unique<ScriptedInput>(ScriptedInput::Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 1, "type": "press", "x": 10, "y": 20},
        {"frame": 2, "type": "move", "dx": 5, "dy": -5},
        {"frame": 2, "type": "touches", "points": [[1, 1], [9, 9]]},
        {"frame": 3, "type": "release"},
        {"frame": 3, "type": "advance_clock", "hours": 4},
        {"frame": 3, "type": "call", "target": "P", "component": "Probe", "call": "Add", "args": [3]}
    ]})"))));
    auto& s = host.services();
    // Taken before the first frame, so that the difference at the end includes the scripted
    // advance.
    const auto before = s.clock.Now();
    // No event names frame 0, so the pointer is still up after it.
    host.Step();  // frame 0
    EXPECT_FALSE(s.input.PointerHeld());
    host.Step();
    EXPECT_TRUE(s.input.PointerPressed());
    EXPECT_EQ(s.input.PointerPosition(), engine::Vec3(10, 20, 0));
    host.Step();
    // The pressed flag lasts for the frame of the press only, though the pointer stays down until
    // frame 3.
    EXPECT_FALSE(s.input.PointerPressed());
    // dx and dy are added to the last position: (10 + 5, 20 - 5) gives (15, 15). The touches of
    // the same frame leave it alone.
    EXPECT_EQ(s.input.PointerPosition(), engine::Vec3(15, 15, 0));
    EXPECT_EQ(s.input.TouchCount(), 2);
    // The call belongs to frame 3 and must not run early.
    EXPECT_EQ(host.Get<probes::Probe>("P").count, 0);
    host.Step();
    EXPECT_TRUE(s.input.PointerReleased());
    // Add ran once with its argument 3, taking the count from 0 to 3.
    EXPECT_EQ(host.Get<probes::Probe>("P").count, 3);
    // A lower bound, since the frames may add time of their own to the four hours.
    EXPECT_GE((s.clock.Now() - before).TotalHours(), 4.0);
}

// A press on a user-interface element lands in the middle of its own rectangle on the screen.
TEST(ScriptedInput, AnObjectPressOnAScreenElementAimsAtItsRectangle) {
    // The scene below uses Canvas and RectTransform, which this registrar supplies.
    TestHost host([](engine::TypeRegistry& r) { engine::RegisterUiTypes(r); });
    host.LoadSceneJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "transform": {"position": [5, 5, 5]}, "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 200], "sizeDelta": [80, 40]}}]}]}]})");
    host.host().AddSystem(std::make_unique<ScriptedInput>(ScriptedInput::Parse(
        nlohmann::json::parse(R"({"events": [{"frame": 0, "type": "press", "object": "Canvas/Button"}]})"))));
    host.Step();
    // With anchors and pivot at 0 the rectangle starts at (100, 200), so its middle is (100 + 80 /
    // 2, 200 + 40 / 2). The transform's own position of 5, 5, 5 plays no part.
    EXPECT_EQ(host.services().input.PointerPosition(), engine::Vec3(140, 220, 0));
}
