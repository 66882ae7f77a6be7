#include <gtest/gtest.h>

#include "tests/e2e/RunSwirlkit.h"

namespace {

struct Outcome {
    int points = 0;
    bool lost = false, won = false;
};

// One level played by holding the pointer down from frame 20: the ball smashes rings until it reaches a
// black spot or the platform. Checks that the level ended and that its outcome was stored.
Outcome HoldDown(int seed) {
    const auto dir = e2e::TempDir("balldrop");
    std::ofstream(dir / "in.json") << R"({"events": [
 {"frame": 20, "type": "press", "x": 270, "y": 300},
 {"frame": 1500, "type": "release"}]})";
    const auto run =
        e2e::RunSwirlkit("--headless --scene BallDrop --seed " + std::to_string(seed) +
                         " --frames 1520 --data-dir '" + (dir / "profile").string() + "' --input '" +
                         (dir / "in.json").string() + "' --report '" + (dir / "report.json").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto report = e2e::ReadJson(dir / "report.json");
    Outcome o;
    if (const auto* score = e2e::ComponentOf(report, "Canvas/Score/Value", "Text"))
        o.points = std::stoi((*score)["fields"]["text"].get<std::string>());
    for (const auto& obj : report["objects"]) {
        if (obj["path"] == "Canvas/Lose") o.lost = obj["active"];
        if (obj["path"] == "Canvas/Win") o.won = obj["active"];
    }
    EXPECT_TRUE(o.lost || o.won) << "seed " << seed << ": the level did not end";
    const auto& saves = report["saves"]["scrambled"];
    if (o.lost) {
        EXPECT_EQ(saves["HightScore"]["value"], o.points) << "seed " << seed;
        EXPECT_EQ(saves["Score"]["value"], 0) << "seed " << seed;
    } else if (o.won) {
        EXPECT_EQ(saves["Level"]["value"], 1) << "seed " << seed;
        EXPECT_EQ(saves["Score"]["value"], o.points) << "seed " << seed;
    }
    return o;
}

}  // namespace

// Which rings a level has is drawn at random: a few seeds are enough to see rings smashed.
TEST(BallDropRun, HoldingSmashesRingsUntilTheLevelEnds) {
    int best = 0;
    for (int seed = 1; seed <= 4 && best == 0; ++seed) best = std::max(best, HoldDown(seed).points);
    EXPECT_GT(best, 0) << "no ring was smashed in any of the levels";
}
