// Whole frames of the shipped scenes rendered offscreen at 540 x 960 (SDL's offscreen driver, Mesa
// llvmpipe): the workshop as the anchor, the ball-drop level, and the workshop with a toy on the bench,
// unpainted and being painted (the pointer held on the toy, moving a little every frame). And the
// workshop frame against the floor under any frame, at three sizes.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <chrono>

#include "engine/input/ScriptedInput.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/gl/FrameFences.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/NoteOrder.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kRenderedSettleFrames = 60;

struct RenderedScene {
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
    explicit RenderedScene(const char* name, int width = 540, int height = 960) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        game.host.services().settings.width = width;
        game.host.services().settings.height = height;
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

// A workshop frame against the floor under every frame of that size, timed in turns on the same context:
// the floor clears a picture like the frame's (colour, depth and stencil) and ends the frame as the game
// does, with a fence and at most two frames in flight. Each turn runs kTurn frames of one kind and waits
// for the GL; the ratio of the two times is the `floors` counter.
void BM_WorkshopFrameOverFloor(benchmark::State& state) {
    constexpr int kTurn = 8;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    RenderedScene s("Workshop", width, height);
    auto& graphics = dynamic_cast<engine::gl::GlGraphics&>(s.game.host.services().Get<engine::Graphics>());
    auto floorPicture = graphics.Create(width, height, true);
    engine::gl::FrameFences fences;
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        glFinish();
        const auto t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) s.game.host.Step();
        glFinish();
        const auto t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) {
            graphics.BindTarget(*floorPicture);
            engine::gl::ClearTarget(engine::Color{0.2f, 0.3f, 0.4f, 1});
            fences.EndFrame();
        }
        glFinish();
        const auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTurn);
    }
    graphics.Destroy(floorPicture);
    const auto frames = static_cast<double>(state.iterations()) * kTurn;
    state.counters["floor_ms"] = floorSeconds / frames * 1e3;
    state.counters["floors"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
}
BENCHMARK(BM_WorkshopFrameOverFloor)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
