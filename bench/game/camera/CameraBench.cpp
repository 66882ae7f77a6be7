// The orbit camera's per-frame work: a turning press (its ray against the painable layer, then the
// pivot turn) and the collision dolly's line cast, on the workshop rig with a mesh toy and an obstacle.
#include <benchmark/benchmark.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "game/camera/CamCollision.h"
#include "game/camera/CamController.h"
#include "tests/support/GameHost.h"

namespace {

struct BenchRig {
    engine::test::GameHost h;
    BenchRig() {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Pivot", "children": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
             "components": [{"type": "Camera"}, {"type": "CamController", "fields": {"point": {"ref": "Pivot"}}},
                            {"type": "CamCollision"}]}]},
          {"name": "Toy", "layer": "Painable", "components": [{"type": "MeshFilter"}, {"type": "MeshCollider"}]},
          {"name": "Wall", "layer": "Obstacle", "transform": {"position": [0, 0, -1.5]}, "components": [{"type": "BoxCollider"}]}]})");
        h.host.Get<engine::MeshFilter>("Toy").SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MakeSphere(0.5f, 32, 16)));
        h.host.Step();
    }
};

// The press frame alone: CamController's update with the pointer just down off the toy (the press
// ray against "Painable", then the first turn), followed by an untimed release.
void BM_CamControllerPressFrame(benchmark::State& state) {
    BenchRig rig;
    engine::Input& input = rig.h.host.services().input;
    auto& controller = rig.h.host.Get<CamController>("Pivot/Main Camera");
    float x = 20;
    for (auto _ : state) {
        input.BeginFrame();
        input.PointerPress({x, 100});
        controller.Update();
        state.PauseTiming();
        input.BeginFrame();
        input.PointerRelease();
        controller.Update();
        x = x > 500 ? 20 : x + 7;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CamControllerPressFrame)->Unit(benchmark::kMicrosecond);

// CamCollision's update: the line cast from the pivot against "Obstacle" and the dolly step.
void BM_CamCollisionFrame(benchmark::State& state) {
    BenchRig rig;
    auto& dolly = rig.h.host.Get<CamCollision>("Pivot/Main Camera");
    for (auto _ : state) dolly.Update();
}
BENCHMARK(BM_CamCollisionFrame)->Unit(benchmark::kMicrosecond);

// A whole host frame of a held drag (turn, dolly, physics sync), for scale.
void BM_CameraDragHostFrame(benchmark::State& state) {
    BenchRig rig;
    rig.h.host.Press({20, 100});
    rig.h.host.Step();
    float x = 20;
    for (auto _ : state) {
        x = x > 500 ? 20 : x + 3;
        rig.h.host.Move({x, 100});
        rig.h.host.Step();
    }
}
BENCHMARK(BM_CameraDragHostFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
