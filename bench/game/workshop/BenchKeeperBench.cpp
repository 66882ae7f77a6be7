// What keeping the workbench costs a frame: watching it when nothing changed, handing a save to the
// helper thread, and a save written on the calling thread (the web build's path: encode, write, fsync).
#include <benchmark/benchmark.h>

#include "engine/render/MeshRenderer.h"
#include "game/common/Order.h"
#include "game/orders/BenchKeeper.h"
#include "game/state/BenchFile.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

namespace {

// A bench with a toy whose texture is `side` texels square, an order and four notes, as in the workshop.
struct Bench {
    engine::test::GameHost h;
    std::shared_ptr<engine::Texture> tex;
    BenchKeeper* keeper = nullptr;

    Bench(int side, bool background) : tex(std::make_shared<engine::Texture>(side, side)) {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}], "orders": [{"ref": "O"}]}},
                                              {"type": "BenchKeeper"}]},
          {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[0, 0, 1, 1]]}}]},
          {"name": "O", "components": [{"type": "Order", "fields": {"toyIndex": 0}}]},
          {"name": "ModelPosition", "children": [{"name": "Toy", "children": [
            {"name": "default", "tag": "Paintable", "components": [{"type": "MeshRenderer"}]}]}]},
          {"name": "A", "components": [{"type": "NoteNullOrder", "fields": {"order": {"ref": "O", "component": "Order"}}}]},
          {"name": "B", "components": [{"type": "NoteNullOrder", "fields": {"order": {"ref": "O", "component": "Order"}}}]},
          {"name": "C", "components": [{"type": "NoteNullOrder", "fields": {"order": {"ref": "O", "component": "Order"}}}]},
          {"name": "D", "components": [{"type": "NoteNullOrder", "fields": {"order": {"ref": "O", "component": "Order"}}}]}]})");
        auto mat = std::make_shared<engine::Material>();
        mat->SetMainTexture(tex);
        h.host.Get<engine::MeshRenderer>("ModelPosition/Toy/default").SetSharedMaterial(mat);
        Settings& s = h.host.Get<Settings>("Settings");
        s.SetCurrentOrder(h.host.Object("O").GetComponent<Order>());
        keeper = &h.host.Get<BenchKeeper>("Settings");
        keeper->writeInBackground = background;
        h.host.Step(2);
        keeper->SaveChanges();
    }
    void PaintOne(int i) {
        tex->SetPixel32(i % tex->Width(), (i / tex->Width()) % tex->Height(),
                        {static_cast<std::uint8_t>(i), 0, 0, 255});
        tex->Apply();
    }
};

void BM_BenchKeeperIdleFrame(benchmark::State& state) {
    Bench b(16, true);
    for (auto _ : state) b.keeper->Update();
}
BENCHMARK(BM_BenchKeeperIdleFrame)->Unit(benchmark::kNanosecond);

// The frame that ends a stroke: the texels are copied and handed to the helper thread, which writes them
// meanwhile (a newer hand-over replaces one that waits).
void BM_BenchKeeperSaveFrameInBackground(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), true);
    int i = 0;
    for (auto _ : state) {
        b.PaintOne(++i);
        b.keeper->Update();
    }
    b.keeper->SaveChanges();
}
BENCHMARK(BM_BenchKeeperSaveFrameInBackground)->Arg(16)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The same save written before the step returns: encoding, the atomic write and its two fsyncs.
void BM_BenchKeeperSaveFrameInline(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), false);
    int i = 0;
    for (auto _ : state) {
        b.PaintOne(++i);
        b.keeper->Update();
    }
}
BENCHMARK(BM_BenchKeeperSaveFrameInline)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EncodeBench(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    game::BenchRecord r;
    r.order = 0;
    r.onBench = true;
    r.width = r.height = side;
    r.texels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), {1, 2, 3, 255});
    r.notes.assign(4, {"NoteA", 3, 1});
    for (auto _ : state) benchmark::DoNotOptimize(game::EncodeBench(r));
}
BENCHMARK(BM_EncodeBench)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
