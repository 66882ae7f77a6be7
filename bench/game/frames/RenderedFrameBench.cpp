// Whole frames of the shipped scenes rendered offscreen at 540 x 960 (SDL's offscreen driver, Mesa
// llvmpipe): the workshop as the anchor, the ball-drop level, and the workshop with a toy on the bench,
// unpainted and being painted (the pointer held on the toy, moving a little every frame).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/input/ScriptedInput.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/NoteOrder.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kRenderedSettleFrames = 60;

struct RenderedScene {
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
    explicit RenderedScene(const char* name) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::InstallRendering(game.host.host(), engine::RenderMode::Offscreen);
        engine::InstallUi(game.host.host());
        game.host.services().scenes.LoadNow(name);
        game.host.Step(kRenderedSettleFrames);
    }
    // The first note's order taken: its toy stands on the workbench.
    engine::GameObject& TakeOrder() {
        game.host.scene().FindObjectOfType<NoteOrder>()->SetCurrentOrder();
        game.host.Step(kRenderedSettleFrames);
        engine::GameObject* toy = game.host.scene().FindWithTag("Paintable");
        if (!toy) throw std::runtime_error("no toy on the workbench after taking an order");
        return *toy;
    }
};

void Rendered(benchmark::State& state, RenderedScene& s) {
    for (auto _ : state) s.game.host.Step();
    glFinish();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderedWorkshopFrame(benchmark::State& state) {
    RenderedScene s("Workshop");
    Rendered(state, s);
}
BENCHMARK(BM_RenderedWorkshopFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_RenderedBallDropFrame(benchmark::State& state) {
    RenderedScene s("BallDrop");
    Rendered(state, s);
}
BENCHMARK(BM_RenderedBallDropFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_RenderedToyFrameUnpainted(benchmark::State& state) {
    RenderedScene s("Workshop");
    s.TakeOrder();
    Rendered(state, s);
}
BENCHMARK(BM_RenderedToyFrameUnpainted)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Every frame paints a texel: the pointer circles a few pixels around the middle of the toy. Painting
// settles first, as the scenes do: its first frames make what painting keeps (the texture's spare GL
// copies, the hit particles' shader variant, the particles alive at once), which the steady frames
// compared here do not pay again.
void BM_RenderedToyFramePainted(benchmark::State& state) {
    RenderedScene s("Workshop");
    const engine::Vec2 centre = engine::ScriptedInput::ScreenPointOf(s.TakeOrder());
    s.game.host.Press(centre);
    s.game.host.Step();
    float turn = 0;
    const auto paint = [&] {
        turn += 0.3f;
        s.game.host.Move(centre + engine::Vec2(std::cos(turn), std::sin(turn)) * 6.0f);
        s.game.host.Step();
    };
    for (int i = 0; i < kRenderedSettleFrames; ++i) paint();
    for (auto _ : state) paint();
    glFinish();
}
BENCHMARK(BM_RenderedToyFramePainted)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
