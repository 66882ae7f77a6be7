// The painting hot paths: one painted frame (ray cast, texel write, apply) and grading two textures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/workshop/TextureController.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/support/GameHost.h"

namespace {

// A camera before a quad whose texture is `side` pixels square; the pointer held at the centre.
struct PaintedFrame {
    engine::test::GameHost h;
    std::shared_ptr<engine::Texture> tex;

    explicit PaintedFrame(int side) : tex(std::make_shared<engine::Texture>(side, side)) {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
          {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[0, 0, 1, 1]]}}]},
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
           "components": [{"type": "Camera"}, {"type": "newTouchPainter"}]},
          {"name": "Toy", "tag": "Paintable", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"}]}]})");
        h.host.Get<engine::MeshFilter>("Toy").SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MakeQuad(2.0f)));
        auto mat = std::make_shared<engine::Material>();
        mat->SetMainTexture(tex);
        h.host.Get<engine::MeshRenderer>("Toy").SetSharedMaterial(mat);
        h.host.Press({270, 480});
        h.host.Step(2);
    }
};

void BM_PaintedFrame(benchmark::State& state) {
    PaintedFrame f(static_cast<int>(state.range(0)));
    auto& painter = f.h.host.Get<newTouchPainter>("Main Camera");
    for (auto _ : state) {
        painter.Update();
        benchmark::DoNotOptimize(f.tex->TakeUploadRegion());
    }
}
BENCHMARK(BM_PaintedFrame)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_CheckTextures(benchmark::State& state) {
    engine::Texture a(1024, 1024, {10, 20, 30, 255}), b(1024, 1024, {10, 20, 30, 255});
    b.SetPixel32(5, 5, {0, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(TextureController::CheckTextures(a, b));
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 8);
}
BENCHMARK(BM_CheckTextures)->Unit(benchmark::kMicrosecond);

// A toy painted close to its order: one pixel in 500 wrong, scattered, so that most blocks differ
// somewhere and are counted pixel by pixel (the far end from the one-pixel case above).
void BM_CheckTexturesScatteredDifferences(benchmark::State& state) {
    engine::Texture a(1024, 1024, {10, 20, 30, 255}), b(1024, 1024, {10, 20, 30, 255});
    for (int i = 0; i < 1024 * 1024; i += 500) b.SetPixel32(i % 1024, i / 1024, {0, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(TextureController::CheckTextures(a, b));
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 8);
}
BENCHMARK(BM_CheckTexturesScatteredDifferences)->Unit(benchmark::kMicrosecond);

void BM_MemcmpSameBuffers(benchmark::State& state) {
    engine::Texture a(1024, 1024, {10, 20, 30, 255}), b(1024, 1024, {10, 20, 30, 255});
    b.SetPixel32(1000, 1000, {0, 0, 0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memcmp(a.Pixels().data(), b.Pixels().data(), a.Pixels().size_bytes()));
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 8);
}
BENCHMARK(BM_MemcmpSameBuffers)->Unit(benchmark::kMicrosecond);

// Grading against memcmp of as many bytes (8 MiB, read to the end: two equal textures), timed in turns (in
// either order, alternately, so that neither always finds the bytes in the cache) so that the load of a
// shared machine weighs on both alike. range(0) is the spacing of the wrong pixels: one in 1024 x 1024, or
// one in 500.
void BM_GradingOverMemcmp(benchmark::State& state) {
    engine::Texture a(1024, 1024, {10, 20, 30, 255}), b(1024, 1024, {10, 20, 30, 255}), same = a;
    const int spacing = static_cast<int>(state.range(0));
    for (int i = spacing - 1; i < 1024 * 1024; i += spacing) b.SetPixel32(i % 1024, i / 1024, {0, 0, 0, 0});
    using Clock = std::chrono::steady_clock;
    const auto time = [](auto&& f) {
        const auto start = Clock::now();
        f();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto grade = [&] { benchmark::DoNotOptimize(TextureController::CheckTextures(a, b)); };
    const auto compare = [&] {
        benchmark::DoNotOptimize(
            std::memcmp(a.Pixels().data(), same.Pixels().data(), a.Pixels().size_bytes()));
    };
    double grading = 0, memcmpTime = 0;
    bool gradeFirst = true;
    for (auto _ : state) {
        if (gradeFirst) {
            grading += time(grade);
            memcmpTime += time(compare);
        } else {
            memcmpTime += time(compare);
            grading += time(grade);
        }
        gradeFirst = !gradeFirst;
    }
    state.counters["grading / memcmp"] = grading / memcmpTime;
}
BENCHMARK(BM_GradingOverMemcmp)->Arg(1024 * 1024)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
