// The ball meets the rings' gaps at every angle: a hand that presses and lets go at random plays two hundred
// seeded levels, and in no frame does the ball's sphere reach into a ring that can still be hit. At a gap's
// edge the ball lands on the solid part, breaks it or falls clear through the gap, never into the ring.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/PlayerMovement.h"
#include "tests/e2e/DropBot.h"
#include "tests/e2e/DropLevel.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kLevels = 200;
constexpr int kShards = 4;            // run side by side by ctest
constexpr int kFrameBound = 25 * 60;  // 25 s of a level at 60 frames a second
const engine::Vec2 kPressAt{270, 300};

// Lets go for 10 to 80 frames, then holds for 2 to 20, from its own seeded generator.
class RandomHand {
public:
    explicit RandomHand(unsigned seed) : gen_(seed) { left_ = Draw(10, 80); }
    void Play(engine::test::TestHost& host) {
        if (--left_ > 0) return;
        held_ = !held_;
        held_ ? host.Press(kPressAt) : host.Release();
        left_ = held_ ? Draw(2, 20) : Draw(10, 80);
    }

private:
    int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    std::mt19937 gen_;
    int left_ = 0;
    bool held_ = false;
};

struct Contact {
    int insideFrames = 0, firstInside = -1;
    float lowest = 0.0f;  // world height
};

// One seeded level of the shipped scene played by the random hand until it ends or the bound, every frame
// looked at.
Contact PlayAtRandom(int seed, float& firstRing, float& spacing) {
    e2e::DropLevel level(seed);
    engine::test::TestHost& host = level.game.host;
    const auto& condition = host.Get<LevelCondition>("LevelManager");
    firstRing = host.Object("LevelManager").transform().Position().y;
    spacing = host.Get<LevelManager>("LevelManager").stepLength;
    RandomHand hand(static_cast<unsigned>(seed));
    Contact c;
    c.lowest = host.Object("Ball").transform().Position().y;
    for (int frame = 0; frame < kFrameBound; ++frame) {
        hand.Play(host);
        host.Step();
        const engine::GameObject* ball = host.scene().FindWithTag("Player");
        if (!ball || condition.winPanel->ActiveSelf()) break;
        const engine::Vec3 p = ball->transform().Position();
        c.lowest = std::min(c.lowest, p.y);
        if (e2e::InsideSolidRing(host.scene(), p, ball->GetComponent<PlayerMovement>()->radius) &&
            c.insideFrames++ == 0)
            c.firstInside = frame;
    }
    return c;
}

class RandomPresses : public testing::TestWithParam<int> {};

TEST_P(RandomPresses, NeverPutTheBallIntoARing) {
    int passes = 0, insideFrames = 0;
    for (int seed = 1 + GetParam(); seed <= kLevels; seed += kShards) {
        float firstRing = 0.0f, spacing = 1.0f;
        const Contact c = PlayAtRandom(seed, firstRing, spacing);
        passes += std::max(0, static_cast<int>((firstRing - c.lowest) / spacing));
        insideFrames += c.insideFrames;
        EXPECT_EQ(c.insideFrames, 0) << "seed " << seed << ": first inside a ring at frame " << c.firstInside;
    }
    EXPECT_GT(passes, 150) << "too few rings passed to tell";
    RecordProperty("passes", passes);
    RecordProperty("insideFrames", insideFrames);
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPresses, testing::Range(0, kShards),
                         [](const testing::TestParamInfo<int>& p) {
                             return "Shard" + std::to_string(p.param + 1) + "Of" + std::to_string(kShards);
                         });

// Once the level is won the ball goes on bouncing on the platform, but no bounce is heard behind the panel.
TEST(BallDropContact, AWonBallBouncesInSilence) {
    e2e::DropLevel level(1);
    engine::test::TestHost& host = level.game.host;
    host.Step();
    const engine::GameObject* platform = host.scene().FindWithTag("Win");
    ASSERT_NE(platform, nullptr);
    host.Object("Ball").transform().SetPosition(platform->transform().Position() +
                                                engine::Vec3(0, 0.25f, -1.05f));
    const auto& ball = host.Get<PlayerMovement>("Ball");
    for (int f = 0; f < 60 && ball.Playable(); ++f) host.Step();
    ASSERT_FALSE(ball.Playable());
    host.Step(30);  // the winning landing's own bounce is heard out
    const auto& bounce = host.Get<engine::AudioSource>("Sounds/Bounce");
    int heard = 0, rises = 0;
    for (int f = 0; f < 180; ++f) {
        const float before = host.Object("Ball").transform().Position().y;
        host.Step();
        heard += bounce.IsPlaying() ? 1 : 0;
        rises += host.Object("Ball").transform().Position().y > before ? 1 : 0;
    }
    EXPECT_GT(rises, 30) << "the won ball should still bounce";
    EXPECT_EQ(heard, 0) << "frames in which a bounce was heard after the win";
}

}  // namespace
