#include <gtest/gtest.h>

#include "tests/e2e/RunSwirlkit.h"

// The ending's language buttons store the choice and show the scene again in that language. The
// "Русский" button stands at (378, 192) on the 540 x 960 screen.
TEST(EndingRun, ALanguageButtonSwitchesTheWordingAndIsRemembered) {
    const auto dir = e2e::TempDir("ending");
    std::ofstream(dir / "in.json") << R"({"events": [
 {"frame": 3, "type": "press", "x": 378, "y": 192},
 {"frame": 4, "type": "release"}]})";
    const std::string common = "--headless --scene Ending --system-language en --data-dir '" + (dir / "profile").string() + "'";
    const auto run = e2e::RunSwirlkit(common + " --frames 20 --input '" + (dir / "in.json").string() + "' --report '" +
                                      (dir / "report.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = e2e::ReadJson(dir / "report.json");
    EXPECT_EQ(report["saves"]["plain"]["Language"]["value"], "Russian");
    const auto* thanks = e2e::ComponentOf(report, "Canvas/Thanks", "Text");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ((*thanks)["fields"]["text"], "Спасибо за игру!");
}
