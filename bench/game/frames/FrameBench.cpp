// Whole headless frames of the shipped scenes, as `swirlkit --headless` runs them (null rendering, the
// user interface's passes, physics, the jelly ball): the ball-drop level with the ball bouncing, the
// workshop as the anchor, and the heap allocations of a ball-drop physics step.
#include <benchmark/benchmark.h>

#include "bench/game/balldrop/Allocations.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/toybody/SoftBody.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kSettleFrames = 120;  // the level builds, the ball lands and bounces

struct ShippedScene {
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
    explicit ShippedScene(const char* name) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.host.services().scenes.LoadNow(name);
        game.host.Step(kSettleFrames);
    }
};

void Frames(benchmark::State& state, const char* scene) {
    ShippedScene s(scene);
    for (auto _ : state) s.game.host.Step();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BallDropFrame(benchmark::State& state) {
    Frames(state, "BallDrop");
}
BENCHMARK(BM_BallDropFrame)->Unit(benchmark::kMicrosecond);

void BM_WorkshopFrame(benchmark::State& state) {
    Frames(state, "Workshop");
}
BENCHMARK(BM_WorkshopFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations of one physics step of the level (every component's physics step, then the
// simulation), over 50 steps of the bouncing ball; the soft body's share on its own.
void BM_BallDropStepAllocations(benchmark::State& state) {
    ShippedScene s("BallDrop");
    engine::Scene& scene = s.game.host.scene();
    auto& physics = s.game.host.services().Get<engine::PhysicsWorld>();
    SoftBody* body = scene.FindObjectOfType<SoftBody>();
    constexpr int kSteps = 50;
    double perStep = 0, softBody = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        for (int i = 0; i < kSteps; ++i) {
            scene.FixedUpdate();
            physics.Step(0.02f);
        }
        perStep = static_cast<double>(bench::AllocationCount() - before) / kSteps;
        const auto bodyBefore = bench::AllocationCount();
        for (int i = 0; body && i < kSteps; ++i) body->FixedUpdate();
        softBody = static_cast<double>(bench::AllocationCount() - bodyBefore) / kSteps;
    }
    state.counters["allocs/step"] = perStep;
    state.counters["softbody allocs/step"] = softBody;
}
BENCHMARK(BM_BallDropStepAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
