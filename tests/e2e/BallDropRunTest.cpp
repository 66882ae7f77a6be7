#include <gtest/gtest.h>

#include "tests/e2e/RunSwirlkit.h"

// A level of the ball-drop game played by holding the pointer down: the ball smashes rings until it
// reaches a black spot or the platform, and the outcome is stored.
TEST(BallDropRun, HoldingSmashesRingsUntilTheLevelEnds) {
    const auto dir = e2e::TempDir("balldrop");
    std::ofstream(dir / "in.json") << R"({"events": [
 {"frame": 20, "type": "press", "x": 270, "y": 300},
 {"frame": 1500, "type": "release"}]})";
    const auto run = e2e::RunSwirlkit("--headless --scene BallDrop --seed 3 --frames 1520 --data-dir '" +
                                      (dir / "profile").string() + "' --input '" + (dir / "in.json").string() +
                                      "' --report '" + (dir / "report.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = e2e::ReadJson(dir / "report.json");
    const auto* score = e2e::ComponentOf(report, "Main Camera/Score", "TextMesh");
    ASSERT_NE(score, nullptr);
    const int points = std::stoi((*score)["fields"]["text"].get<std::string>());
    EXPECT_GT(points, 0) << "no ring was smashed";
    bool lost = false, won = false;
    for (const auto& o : report["objects"]) {
        if (o["path"] == "Canvas/Lose") lost = o["active"];
        if (o["path"] == "Canvas/Win") won = o["active"];
    }
    ASSERT_TRUE(lost || won) << "the level did not end";
    const auto& saves = report["saves"]["scrambled"];
    if (lost) {
        EXPECT_EQ(saves["HightScore"]["value"], points);
        EXPECT_EQ(saves["Score"]["value"], 0);
    } else {
        EXPECT_EQ(saves["Level"]["value"], 1);
        EXPECT_EQ(saves["Score"]["value"], points);
    }
}
