// Whole headless frames of the shipped scenes, as `swirlkit --headless` runs them (null rendering, the
// user interface's passes, physics, the jelly ball): the ball-drop level with the ball bouncing, the
// workshop as the anchor, the workshop with idle props added, and the heap allocations of a ball-drop
// physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/toybody/SoftBody.h"
#include "tests/support/AllocationCount.h"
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

// Props that do nothing: a cube drawn (by the null renderer here) with a static box collider each, spread
// below the floor.
void AddIdleProps(ShippedScene& s, int count) {
    engine::Scene& scene = s.game.host.scene();
    auto cube = std::make_shared<engine::Mesh>(engine::MakeCube(0.2f));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& prop = scene.CreateObject("Prop");
        prop.transform().SetPosition(
            {static_cast<float>(i % 40) * 0.5f - 10.0f, -5.0f, static_cast<float>(i / 40) * 0.5f + 5.0f});
        prop.AddComponent<engine::MeshFilter>().SetSharedMesh(cube);
        prop.AddComponent<engine::MeshRenderer>();
        prop.AddComponent<engine::BoxCollider>();
    }
}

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

// The workshop with `range(0)` props that do nothing: a cube drawn (by the null renderer here) with a
// static box collider each, spread below the floor. What they add to a frame is the cost of idle objects.
void BM_WorkshopFrameWithIdleProps(benchmark::State& state) {
    ShippedScene s("Workshop");
    AddIdleProps(s, static_cast<int>(state.range(0)));
    s.game.host.Step(kSettleFrames);
    for (auto _ : state) s.game.host.Step();
}
BENCHMARK(BM_WorkshopFrameWithIdleProps)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// What 1,000 idle props add to a frame, against the workshop without them, the two hosts stepping in
// turns so that the load of a shared machine weighs on both alike.
void BM_IdlePropsCostPerFrame(benchmark::State& state) {
    ShippedScene bare("Workshop"), props("Workshop");
    AddIdleProps(props, 1000);
    props.game.host.Step(kSettleFrames);
    using Clock = std::chrono::steady_clock;
    double bareTime = 0, propsTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bare.game.host.Step();
        bareTime += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        props.game.host.Step();
        propsTime += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare us"] = bareTime / n * 1e6;
    state.counters["1000 props us"] = propsTime / n * 1e6;
    state.counters["added us"] = (propsTime - bareTime) / n * 1e6;
}
BENCHMARK(BM_IdlePropsCostPerFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations of the level's physics steps (every component's physics step, then the simulation)
// over ten seconds of whole frames with the ball bouncing, a splash shown at every landing; then the
// same of whole frames; and the soft body's own step on its own.
void BM_BallDropStepAllocations(benchmark::State& state) {
    ShippedScene s("BallDrop");
    auto& probe = static_cast<engine::test::StepAllocations&>(s.game.host.host().AddSystem(
        std::make_unique<engine::test::StepAllocations>(), engine::HostPhase::Last));
    SoftBody* body = s.game.host.scene().FindObjectOfType<SoftBody>();
    constexpr int kFrames = 600;
    double perStep = 0, perFrame = 0, softBody = 0;
    for (auto _ : state) {
        probe = engine::test::StepAllocations{};
        const auto before = engine::test::AllocationCount();
        s.game.host.Step(kFrames);
        perFrame = static_cast<double>(engine::test::AllocationCount() - before) / kFrames;
        perStep = static_cast<double>(probe.allocations) /
                  static_cast<double>(std::max<std::uint64_t>(probe.steps, 1));
        const auto bodyBefore = engine::test::AllocationCount();
        for (int i = 0; body && i < 50; ++i) body->FixedUpdate();
        softBody = static_cast<double>(engine::test::AllocationCount() - bodyBefore) / 50;
    }
    state.counters["allocs/step"] = perStep;
    state.counters["allocs/frame"] = perFrame;
    state.counters["softbody allocs/step"] = softBody;
}
BENCHMARK(BM_BallDropStepAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
