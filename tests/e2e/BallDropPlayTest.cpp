// The shipped ball-drop level played in-process: left alone, held down and by a careful player. The ball
// never goes into a solid ring nor climbs back up the tower, a careful player wins nearly every level at
// the first level and at the tenth, and the tenth punishes holding on regardless.
#include <gtest/gtest.h>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/LevelManager.h"
#include "tests/e2e/DropBot.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kMinute = 3600;  // frames at 60 a second

// One load of the ball-drop scene on a fresh profile whose stored level is `level` (0 shows as level 1).
struct Level {
    Level(int seed, int level) : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        if (level > 0) game.Scrambled().SaveObject("Level", level);
        game.host.services().random.Seed(static_cast<std::uint64_t>(seed));
        game.host.services().scenes.LoadNow("BallDrop");
    }
    float Spacing() { return game.host.Get<LevelManager>("LevelManager").stepLength; }
    engine::test::GameHost game;
};

void ExpectTheBallStaysOnItsRings(e2e::Hand hand) {
    Level level(1, 0);
    e2e::DropBot bot(level.game.host);
    const e2e::DropRecord r = bot.Play(hand, kMinute, 3, true);
    EXPECT_EQ(r.entries, 0) << "first inside a ring at frame " << r.firstEntryFrame;
    EXPECT_LE(r.highestRise, level.Spacing()) << "the ball climbed back up the tower";
}

}  // namespace

TEST(BallDropPlay, LeftAloneTheBallStaysOnItsRings) {
    ExpectTheBallStaysOnItsRings(e2e::Hand::Off);
}

TEST(BallDropPlay, PlayedCarefullyTheBallStaysOnItsRings) {
    ExpectTheBallStaysOnItsRings(e2e::Hand::Careful);
}

class CarefulPlay : public testing::TestWithParam<int> {};

// Twenty seeded levels at the stored level given; a careful player wins at least nineteen in a minute each.
TEST_P(CarefulPlay, WinsNineteenLevelsOfTwenty) {
    int won = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        Level level(seed, GetParam());
        const e2e::DropRecord r = e2e::DropBot(level.game.host).Play(e2e::Hand::Careful, kMinute, 6);
        won += r.won ? 1 : 0;
        EXPECT_FALSE(r.lost) << "seed " << seed << ": the careful player met a black spot";
    }
    EXPECT_GE(won, 19);
    RecordProperty("won", won);
}

INSTANTIATE_TEST_SUITE_P(FirstAndTenthLevel, CarefulPlay, testing::Values(0, 9),
                         [](const testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param + 1);
                         });

TEST(BallDropPlay, HoldingOnRegardlessLosesMostOfTheTenthLevel) {
    int lost = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        Level level(seed, 9);
        lost += e2e::DropBot(level.game.host).Play(e2e::Hand::Hold, kMinute, 6).lost ? 1 : 0;
    }
    EXPECT_GE(lost, 8);
    RecordProperty("lost", lost);
}
