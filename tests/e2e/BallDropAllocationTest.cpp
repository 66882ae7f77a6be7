// The shipped ball-drop level, left to bounce: once the level has started and the ball has landed,
// a physics step (every component's physics step and the simulation) allocates nothing, splashes,
// sounds and paint stamps of every landing included. This binary counts the program's allocations
// (tests/support/AllocationCount), the same count as the frame benchmarks use.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/SplashEffect.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kStartFrames = 120;  // the level builds, the ball lands and bounces
constexpr int kFrames = 600;       // ten seconds of bouncing

// The splash pool grows until it holds as many bursts as are alive at once (a handful: a burst lasts
// 0.8 s); a step that grows it allocates the new instance, and is left out of the count. Every other
// step, landings included, must allocate nothing.
TEST(BallDropAllocations, ASteadyPhysicsStepAllocatesNothing) {
    engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
    engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
    engine::InstallUi(game.host.host());
    game.host.services().scenes.LoadNow("BallDrop");
    game.host.Step(kStartFrames);
    ASSERT_TRUE(game.Drain()) << "the start's saves are written: the writer's thread allocates too";
    auto& probe = static_cast<engine::test::StepAllocations&>(game.host.host().AddSystem(
        std::make_unique<engine::test::StepAllocations>(), engine::HostPhase::Last));
    engine::GameObject& ball = game.host.Object("Ball");
    const SplashEffect& splash = *ball.GetComponent<SplashEffect>();
    int landings = 0, growths = 0;
    std::uint64_t allocations = 0;
    float lastY = ball.transform().Position().y, lastDrop = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::uint64_t before = probe.allocations;
        const std::size_t pool = splash.PoolSize();
        game.host.Step();
        if (splash.PoolSize() > pool)
            ++growths;
        else
            allocations += probe.allocations - before;
        const float y = ball.transform().Position().y, drop = lastY - y;
        if (lastDrop > 0 && drop < 0) ++landings;
        lastY = y;
        lastDrop = drop;
    }
    ASSERT_GT(probe.steps, 0u);
    EXPECT_GE(landings, 10) << "the ball should have bounced all along";
    EXPECT_LE(growths, 2) << "kept splashes are not shown again (" << splash.PoolSize() << " made)";
    EXPECT_EQ(allocations, 0u) << "over " << probe.steps << " physics steps and " << landings << " landings";
}

}  // namespace
