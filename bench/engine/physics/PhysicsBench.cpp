// Ray casts against the turning ring tower, the ray tree of one ring on its own, and physics steps with
// the tower and flying ring pieces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/engine/physics/Tower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTree.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace {

using engine::LayerMask;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::Vec3;

constexpr float kTau = 6.2831853f;
constexpr int kRaysPerFrame = 1000;

struct CastRay {
    Vec3 origin, direction;
    float length;
};

// Rays like the painter's and the camera's: from all around the tower toward its axis, unlimited.
std::vector<CastRay> CameraRays(const bench::Tower& tower) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<CastRay> rays;
    for (int i = 0; i < kRaysPerFrame; ++i) {
        const float h = -tower.Height() * unit(rng), a = kTau * unit(rng);
        const Vec3 origin(8 * std::cos(a), h + 2 + 4 * unit(rng), 8 * std::sin(a));
        const Vec3 target(2 * unit(rng) - 1, h, 2 * unit(rng) - 1);
        rays.push_back({origin, target - origin, PhysicsWorld::kUnlimited});
    }
    return rays;
}

// Rays like the ball's: 0.02 long, straight down, from just above a ring's tube.
std::vector<CastRay> BallRays(const bench::Tower& tower) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<CastRay> rays;
    for (int i = 0; i < kRaysPerFrame; ++i) {
        const int ring = static_cast<int>(unit(rng) * (bench::Tower::kRings - 1));
        const float a = kTau * unit(rng), r = 2.0f + 0.2f * (unit(rng) - 0.5f);
        const Vec3 origin(r * std::cos(a), -bench::Tower::kStepLength * static_cast<float>(ring) + 0.26f,
                          r * std::sin(a));
        rays.push_back({origin, {0, -1, 0}, 0.02f});
    }
    (void)tower;
    return rays;
}

void RunFrames(benchmark::State& state, bench::Tower& tower, const std::vector<CastRay>& rays) {
    PhysicsWorld& world = tower.world();
    long hits = 0;
    for (auto _ : state) {
        tower.Turn();
        for (const CastRay& r : rays) {
            RaycastHit hit;
            hits += world.Raycast(r.origin, r.direction, r.length, LayerMask::Default(), hit);
        }
    }
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// One frame: the 100 rings turn, then 1,000 ray casts.
void BM_CameraRaysAgainstTurningRings(benchmark::State& state) {
    bench::Tower tower;
    RunFrames(state, tower, CameraRays(tower));
}
BENCHMARK(BM_CameraRaysAgainstTurningRings)->Unit(benchmark::kMillisecond);

void BM_BallRaysAgainstTurningRings(benchmark::State& state) {
    bench::Tower tower;
    RunFrames(state, tower, BallRays(tower));
}
BENCHMARK(BM_BallRaysAgainstTurningRings)->Unit(benchmark::kMillisecond);

// Building the ray tree of the ring mesh (2,000 triangles), as an edit of the mesh does.
void BM_BuildRingRayTree(benchmark::State& state) {
    const auto mesh = bench::RingMesh();
    for (auto _ : state) {
        engine::RayTree tree(mesh->Vertices(), mesh->Indices());
        benchmark::DoNotOptimize(tree.NodeCount());
    }
}
BENCHMARK(BM_BuildRingRayTree)->Unit(benchmark::kMicrosecond);

// The whole collision data of the ring mesh: the snapshot, Bullet's tree and the ray tree.
void BM_BuildRingMeshShape(benchmark::State& state) {
    const auto mesh = bench::RingMesh();
    for (auto _ : state) benchmark::DoNotOptimize(engine::MeshShape::Build(*mesh));
}
BENCHMARK(BM_BuildRingMeshShape)->Unit(benchmark::kMicrosecond);

// 1,000 casts straight into the ring's ray tree, in its own space: camera-like rays from all around at
// the ring's height, most of them hits.
void BM_RingRayTreeCasts(benchmark::State& state) {
    const auto mesh = bench::RingMesh();
    const engine::RayTree tree(mesh->Vertices(), mesh->Indices());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<CastRay> rays;
    for (int i = 0; i < kRaysPerFrame; ++i) {
        const float a = kTau * unit(rng);
        const Vec3 origin(8 * std::cos(a), 2 * unit(rng) - 1, 8 * std::sin(a));
        const Vec3 target(4 * unit(rng) - 2, 0.6f * unit(rng) - 0.3f, 4 * unit(rng) - 2);
        rays.push_back({origin, target - origin, 2.0f});
    }
    long hits = 0;
    for (auto _ : state)
        for (const CastRay& r : rays) {
            engine::RayTree::Hit hit;
            hits += tree.Raycast(r.origin, r.direction, r.length, hit);
        }
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RingRayTreeCasts)->Unit(benchmark::kMicrosecond);

// Three broken rings' worth of pieces (60) flying out among the turning rings.
class Pieces {
public:
    static constexpr int kCount = 60;
    static constexpr int kFirstRing = 30;

    explicit Pieces(bench::Tower& tower) {
        for (int r = 0; r < kCount / 20; ++r) tower.Break(kFirstRing + r);
        for (int i = 0; i < kCount; ++i) {
            engine::GameObject& piece = tower.scene().CreateObject("Piece" + std::to_string(i));
            piece.AddComponent<engine::BoxCollider>().SetSize({0.35f, 0.25f, 0.3f});
            engine::RigidBody& body = piece.AddComponent<engine::RigidBody>();
            body.SetMass(0.2f);
            bodies_.push_back(&body);
        }
    }
    // Back into three rings of the tower, flying outward and up, as a broken ring's pieces do.
    void Launch() {
        for (int i = 0; i < kCount; ++i) {
            const float a = kTau * static_cast<float>(i % 20) / 20.0f;
            const float y = -bench::Tower::kStepLength * static_cast<float>(kFirstRing + i / 20);
            engine::Transform& t = bodies_[static_cast<std::size_t>(i)]->transform();
            t.SetPosition({2 * std::cos(a), y, 2 * std::sin(a)});
            t.SetEulerAngles({0, -a * engine::kRadToDeg, 0});
            const Vec3 out = glm::normalize(Vec3(std::cos(a), 2, std::sin(a)));
            bodies_[static_cast<std::size_t>(i)]->SetVelocity(out * 4.0f);
            bodies_[static_cast<std::size_t>(i)]->SetAngularVelocity(out * 5.0f);
        }
    }

    // Over the tube of the ring below the broken ones, dropping onto it: every piece in contact.
    void Drop() {
        for (int i = 0; i < kCount; ++i) {
            const float a = kTau * static_cast<float>(i) / kCount;
            const float y =
                -bench::Tower::kStepLength * static_cast<float>(kFirstRing + 3) + 0.3f + 0.1f * (i % 3);
            engine::Transform& t = bodies_[static_cast<std::size_t>(i)]->transform();
            t.SetPosition({2 * std::cos(a), y, 2 * std::sin(a)});
            t.SetEulerAngles({0, -a * engine::kRadToDeg, 0});
            bodies_[static_cast<std::size_t>(i)]->SetVelocity({0, -1, 0});
            bodies_[static_cast<std::size_t>(i)]->SetAngularVelocity({0, 0, 0});
        }
    }

private:
    std::vector<engine::RigidBody*> bodies_;
};

// Physics steps with the 100 rings turning (static mesh colliders that code moves every step) and 60
// dynamic pieces, thrown again by `again` every 100 steps (2 s).
void StepRingsAndPieces(benchmark::State& state, void (Pieces::*again)()) {
    bench::Tower tower;
    Pieces pieces(tower);
    long steps = 0;
    for (auto _ : state) {
        if (steps++ % 100 == 0) {
            state.PauseTiming();
            (pieces.*again)();
            state.ResumeTiming();
        }
        tower.Turn();
        tower.world().Step(0.02f);
    }
}

// The pieces fly, fall and hit rings.
void BM_PhysicsStepRingsAndPieces(benchmark::State& state) {
    StepRingsAndPieces(state, &Pieces::Launch);
}
BENCHMARK(BM_PhysicsStepRingsAndPieces)->Unit(benchmark::kMillisecond);

// The hard case: all 60 pieces land on a turning ring and tumble on its triangles.
void BM_PhysicsStepPiecesOnARing(benchmark::State& state) {
    StepRingsAndPieces(state, &Pieces::Drop);
}
BENCHMARK(BM_PhysicsStepPiecesOnARing)->Unit(benchmark::kMillisecond);

}  // namespace
