// The climb in difficulty, played in-process on the shipped level with the player's switch on. A careful
// player, who sees a quarter of a second late and wants ten degrees of turn to spare, wins nearly every level
// at the first, tenth, thirtieth and fiftieth level, in a quarter of a minute to a little over half of one;
// holding on regardless loses most levels from the tenth on; a newcomer's first tap of up to a second, at
// any moment, never loses the first level. Each level is harder than the first, new challenges come in on
// the way, and the climb goes on past its table. With the switch off every level is the same tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/balldrop/DifficultyStep.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelDifficulty.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/Torus.h"
#include "tests/e2e/DropBot.h"
#include "tests/e2e/DropLevel.h"
#include "tests/support/GameHost.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;
constexpr int kLevelBound = 3600;  // frames: a minute
const e2e::Care kCarefulPlayer{0.24f, 10.0f};

// A level of the shipped scene with the climb on, or as given.
struct ClimbingLevel : e2e::DropLevel {
    ClimbingLevel(int seed, int level, bool climbing = true)
        : e2e::DropLevel(seed, level, climbing) {}
};

std::string Ordinal(int storedLevel) {
    switch (storedLevel) {
        case 0:
            return "First";
        case 9:
            return "Tenth";
        case 29:
            return "Thirtieth";
        case 49:
            return "Fiftieth";
        default:
            return "Stored" + std::to_string(storedLevel);
    }
}

std::string OrdinalName(const testing::TestParamInfo<int>& p) {
    return Ordinal(p.param);
}

// What the towers of a level are made of, over a few seeds: how fast their rings turn (either way), the share
// of their ring surface that is black, the share of their rings that turn the other way, and how far apart
// the fastest and the slowest ring of a tower turn (a share of the mean).
struct TowerMake {
    float turn = 0.0f, black = 0.0f, otherWay = 0.0f, spread = 0.0f;
};

float BlackShare(const engine::Texture& t) {
    const auto pixels = t.Pixels();
    const auto black = std::count(pixels.begin(), pixels.end(), engine::Color32{0, 0, 0, 255});
    return static_cast<float>(black) / static_cast<float>(pixels.size());
}

TowerMake MakeOf(int storedLevel) {
    constexpr int kSeeds = 8;
    TowerMake m;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        ClimbingLevel level(seed, storedLevel);
        level.game.host.Step();
        const auto rings = level.Rings();
        float sum = 0.0f, black = 0.0f, slowest = 1e9f, fastest = 0.0f;
        int otherWay = 0;
        for (const Torus* ring : rings) {
            const float speed = std::abs(ring->Speed());
            sum += speed, slowest = std::min(slowest, speed), fastest = std::max(fastest, speed);
            otherWay += ring->Speed() > 0.0f ? 1 : 0;  // the tower's own way is the negative one
            black += BlackShare(*ring->MainTexture());
        }
        const float n = static_cast<float>(rings.size());
        m.turn += sum / n / kSeeds;
        m.black += black / n / kSeeds;
        m.otherWay += static_cast<float>(otherWay) / n / kSeeds;
        m.spread += (fastest - slowest) / (sum / n) / kSeeds;
    }
    return m;
}

float Median(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0f : v[v.size() / 2];
}

}  // namespace

TEST(BallDropClimb, TheTenthLevelIsHarderThanTheFirst) {
    const TowerMake first = MakeOf(0), tenth = MakeOf(9);
    EXPECT_GT(tenth.turn, first.turn * 1.3f);
    EXPECT_GT(tenth.black, first.black * 1.8f);
    RecordProperty("black", std::to_string(first.black) + " -> " + std::to_string(tenth.black));
}

// Layers that turn the other way come in at level 5 (as the game counts, from 0), layers at uneven speeds
// at level 7; before them every ring of a tower turns the same way at the same speed.
TEST(BallDropClimb, TheChallengesComeInOnTheirLevels) {
    struct Case {
        int level;
        bool otherWay, uneven;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{4, false, false}, Case{5, true, false}, Case{7, true, true}}) {
        const TowerMake m = MakeOf(c.level);
        EXPECT_EQ(m.otherWay > 0.0f, c.otherWay) << "level " << c.level << ": " << m.otherWay;
        EXPECT_EQ(m.spread > 0.01f, c.uneven) << "level " << c.level << ": " << m.spread;
    }
}

// Past its table the climb goes on: no level is easier than the one before it, the fiftieth is harder than
// the twentieth, and none goes beyond the bound that a careful player still wins.
TEST(BallDropClimb, TheClimbGoesOnPastItsTableWithinItsBound) {
    ClimbingLevel level(1, 0);
    const auto& climb = level.game.host.Get<LevelDifficulty>("LevelManager");
    ASSERT_TRUE(climb.limit);
    const Difficulty bound = climb.limit->Values();
    std::optional<Difficulty> before;
    for (int l = 0; l <= 1000; ++l) {
        const std::optional<Difficulty> d = climb.For(l);
        ASSERT_TRUE(d) << l;
        EXPECT_LE(d->rotationSpeed, bound.rotationSpeed) << l;
        EXPECT_LE(d->layerCount, bound.layerCount) << l;
        EXPECT_LE(d->counterTurn, bound.counterTurn) << l;
        EXPECT_LE(d->speedSpread, bound.speedSpread) << l;
        if (before) {
            EXPECT_GE(d->rotationSpeed, before->rotationSpeed) << l;
            EXPECT_GE(d->layerCount, before->layerCount) << l;
            EXPECT_GE(d->counterTurn, before->counterTurn) << l;
            EXPECT_GE(d->speedSpread, before->speedSpread) << l;
        }
        before = d;
    }
    const TowerMake twentieth = MakeOf(19), fiftieth = MakeOf(49);
    EXPECT_GT(fiftieth.turn, twentieth.turn * 1.05f);
    EXPECT_GT(fiftieth.spread, twentieth.spread);
    RecordProperty("turn", std::to_string(twentieth.turn) + " -> " + std::to_string(fiftieth.turn));
}

class CarefulPlay : public testing::TestWithParam<int> {};

// Twenty seeded levels at the stored level given: a careful player wins at least nineteen, each within a
// minute, and the middle one of them lasts a quarter of a minute to a little over half of one.
TEST_P(CarefulPlay, WinsNineteenLevelsOfTwentyInFifteenToThirtyFiveSeconds) {
    int won = 0;
    std::vector<float> seconds;
    for (int seed = 1; seed <= 20; ++seed) {
        ClimbingLevel level(seed, GetParam());
        const e2e::DropRecord r =
            e2e::DropBot(level.game.host, kCarefulPlayer).Play(e2e::Hand::Careful, kLevelBound, kLevelBound);
        EXPECT_FALSE(r.lost) << "seed " << seed << ": the careful player met a black spot";
        if (!r.won) continue;
        ++won;
        seconds.push_back(static_cast<float>(r.frames) / kFramesPerSecond);
    }
    EXPECT_GE(won, 19);
    const float median = Median(seconds);
    EXPECT_GE(median, 15.0f);
    EXPECT_LE(median, 35.0f);
    RecordProperty("won", won);
    RecordProperty("medianSeconds", std::to_string(median));
}

INSTANTIATE_TEST_SUITE_P(ClimbingLevels, CarefulPlay, testing::Values(0, 9, 29, 49), OrdinalName);

class HoldingOnRegardless : public testing::TestWithParam<int> {};

TEST_P(HoldingOnRegardless, LosesEightLevelsOfTen) {
    int lost = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        ClimbingLevel level(seed, GetParam());
        lost += e2e::DropBot(level.game.host).Play(e2e::Hand::Hold, kLevelBound, kLevelBound).lost ? 1 : 0;
    }
    EXPECT_GE(lost, 8);
    RecordProperty("lost", lost);
}

INSTANTIATE_TEST_SUITE_P(FromTheTenthLevelOn, HoldingOnRegardless, testing::Values(9, 29, 49), OrdinalName);

// A newcomer waits a while (1 to 10 s, the ball bouncing on its ring), taps (0.3 s) or holds for a second to
// see what happens, and lets go: on the first level that first hold never loses, wherever the rings are.
TEST(BallDropClimb, AFirstBlindHoldSurvivesTheFirstLevel) {
    constexpr int kSeeds = 30;
    for (const int hold : {18, 60}) {  // frames
        int lost = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            ClimbingLevel level(seed, 0);
            e2e::DropBot bot(level.game.host);
            const int wait = 60 + (seed - 1) * 540 / (kSeeds - 1);
            e2e::DropRecord r = bot.Play(e2e::Hand::Off, wait, wait);
            r = bot.Play(e2e::Hand::Hold, hold, hold);
            bot.LetGo();
            if (!r.lost) r = bot.Play(e2e::Hand::Off, 60, 60);
            lost += r.lost ? 1 : 0;
            EXPECT_FALSE(r.lost) << "a hold of " << hold << " frames after " << wait << " lost, seed "
                                 << seed;
        }
        RecordProperty("lost" + std::to_string(hold), lost);
    }
}

// Off, the climb leaves the scene's own tower on every level: the same rings as the first level's, five
// layers of twenty from the default forms, all turning 1.85 degrees a step the same way.
TEST(BallDropClimb, SwitchedOffEveryLevelIsTheSameDefaultTower) {
    const auto rings = [](int storedLevel) {
        ClimbingLevel level(3, storedLevel, false);
        level.game.host.Step();
        std::vector<std::string> made;
        for (const Torus* ring : level.Rings()) {
            const std::string name = ring->gameObject().Name();
            EXPECT_TRUE(name.starts_with("Classic_") || name.starts_with("Round_")) << name;
            EXPECT_FLOAT_EQ(ring->Speed(), -1.85f) << name;
            made.push_back(name + " " + std::to_string(ring->transform().EulerAngles().y));
        }
        return made;
    };
    const std::vector<std::string> first = rings(0);
    EXPECT_EQ(first.size(), 100u);
    for (const int level : {9, 49}) EXPECT_EQ(rings(level), first) << "stored level " << level;
}
