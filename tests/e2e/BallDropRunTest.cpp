#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/RunSwirlkit.h"

namespace {

std::string LabelOf(const nlohmann::json& report, const std::string& path) {
    const auto* text = e2e::ComponentOf(report, path, "Text");
    return text ? (*text)["fields"]["text"].get<std::string>() : "(no label at " + path + ")";
}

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
    EXPECT_EQ(LabelOf(report, "Canvas/Progress/First/Level"), "0") << "a first run is level 0";
    EXPECT_EQ(LabelOf(report, "Canvas/Progress/Second/Level"), "1");
    const auto& saves = report["saves"]["scrambled"];
    if (o.lost) {
        EXPECT_EQ(saves["HightScore"]["value"], o.points) << "seed " << seed;
        EXPECT_EQ(saves["Score"]["value"], 0) << "seed " << seed;
        std::smatch depth;
        const std::string summary = LabelOf(report, "Canvas/Lose/Summary");
        if (std::regex_match(summary, depth, std::regex(R"(([0-9]+)% of the tower done\nBest score: ([0-9]+))"))) {
            EXPECT_LT(std::stoi(depth[1]), 100);
            EXPECT_EQ(std::stoi(depth[2]), o.points) << "the best is this level's score on a first run";
        } else {
            ADD_FAILURE() << "the lose panel says: " << summary;
        }
    } else if (o.won) {
        EXPECT_EQ(saves["Level"]["value"], 1) << "seed " << seed;
        EXPECT_EQ(saves["Score"]["value"], o.points) << "seed " << seed;
        EXPECT_EQ(LabelOf(report, "Canvas/Win/Summary"), "Best score: " + std::to_string(o.points));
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

// The "Climbing levels" switch on the menu: a press turns it on, stored in the preferences, and leaves the
// menu up. The next start shows it on; another press turns it off again.
TEST(BallDropRun, TheClimbSwitchIsStoredAndInForceAfterARestart) {
    const auto dir = e2e::TempDir("climb");
    std::ofstream(dir / "press.json") << R"({"events": [
 {"frame": 10, "type": "press", "object": "Canvas/Menu/Climb"}, {"frame": 11, "type": "release"}]})";
    const auto play = [&](const std::string& input) {
        const std::string in = input.empty() ? "" : " --input '" + (dir / input).string() + "'";
        const auto run = e2e::RunSwirlkit("--headless --scene BallDrop --seed 1 --frames 40 --data-dir '" +
                                          (dir / "profile").string() + "'" + in + " --report '" +
                                          (dir / "report.json").string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        return e2e::ReadJson(dir / "report.json");
    };
    struct Step {
        const char* input;
        int stored;
        const char* label;
    };
    for (const Step& step : {Step{"press.json", 1, "Climbing levels: on"}, Step{"", 1, "Climbing levels: on"},
                             Step{"press.json", 0, "Climbing levels: off"}}) {
        const auto report = play(step.input);
        EXPECT_EQ(report["preferences"]["climbingLevels"]["value"], step.stored) << step.input;
        EXPECT_EQ(LabelOf(report, "Canvas/Menu/Climb/Label"), step.label) << step.input;
        for (const auto& o : report["objects"])
            if (o["path"] == "Canvas/Menu") {
                EXPECT_TRUE(o["active"]) << "the press closed the menu";
            }
    }
}
