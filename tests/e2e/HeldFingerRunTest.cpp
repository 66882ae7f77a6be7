// The workshop left for another scene while a finger is still down, on a control that switched the view's
// turning off: the scene ends cleanly, without an error line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/RunSwirlkit.h"

namespace {

struct WayOut {
    const char* name;
    const char* events;  // the scripted input's events
    const char* scene;   // where the run ends
};
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

// The press after a way out lands on the fade, which takes every press while the scene fades out.
const WayOut kWaysOut[] = {
    {"FinishThenAFingerOnTheFade",
     R"({"frame": 20, "type": "press", "object": "HUD/Buttons/End"}, {"frame": 22, "type": "release"},
        {"frame": 25, "type": "press", "x": 270, "y": 480})",
     "Ending"},
    {"BallGameThenAFingerOnTheFade",
     R"({"frame": 20, "type": "press", "object": "Canvas/BallGame"}, {"frame": 22, "type": "release"},
        {"frame": 25, "type": "press", "x": 270, "y": 480})",
     "BallDrop"},
    {"AFingerOnAPaletteWhileTheSceneChanges",
     R"({"frame": 20, "type": "press", "object": "HUD/Palettes/Choice0"},
        {"frame": 22, "type": "call", "target": "Canvas/Fade", "component": "LevelChanger",
         "call": "FadeOut", "args": ["Ending"]})",
     "Ending"},
};

class HeldFingerRun : public testing::TestWithParam<WayOut> {};

TEST_P(HeldFingerRun, LeavesTheWorkshopWithoutAnError) {
    const WayOut& c = GetParam();
    const auto dir = e2e::TempDir("held");
    std::ofstream(dir / "in.json") << R"({"events": [)" << c.events << "]}";
    const auto run = e2e::RunSwirlkit(
        "--headless --scene Workshop --frames 240 --seed 3 --data-dir '" + (dir / "profile").string() +
        "' --input '" + (dir / "in.json").string() + "' --report '" + (dir / "report.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = e2e::ReadJson(dir / "report.json");
    EXPECT_EQ(report["scene"], c.scene) << "the way out was not taken";
    for (const auto& line : report["log"])
        EXPECT_NE(line["level"], "error") << line["text"].get<std::string>();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, HeldFingerRun, testing::ValuesIn(kWaysOut),
                         [](const testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

}  // namespace
