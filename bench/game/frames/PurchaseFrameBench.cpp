// Whole workshop frames in which the player buys a palette with coins, against ordinary frames of the same
// workshop: the press on a palette's crate goes through the pointer events, the crate's event list, the
// purchase (its three saves queued on the save writer), the sound, the price and the purse. Rendered
// offscreen at 540 x 960 (SDL's offscreen driver, Mesa llvmpipe), or with the null renderer.
//
// One iteration is one purchase: the crate is put back for sale (its ownership file removed once the writer
// has written it, the crate shown, coins enough), the view settles, an ordinary frame is timed, the crate
// is pressed, and the frame of the release, in which the palette is bought, is timed; so are the frames
// that follow it, while the writer puts the files on the device. Only the purchase frame is the manual
// time; the counters give the median and worst of each kind of frame over the run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kShopSettleFrames = 60;   // the workshop opens and its greeting passes
constexpr int kShopBetweenFrames = 20;  // after putting the crate back: the click effect and the sound end
constexpr int kShopAfterFrames = 10;    // timed after the purchase: the writer is busy with the files
constexpr int kShopPalette = 1;
const char* const kShopCrate = "HUD/Palettes/Box1";

struct ShopWorkshop {
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
    bool rendered;

    explicit ShopWorkshop(bool render) : rendered(render) {
        if (rendered) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        game.host.services().settings.width = 540;
        game.host.services().settings.height = 960;
        engine::InstallRendering(game.host.host(),
                                 rendered ? engine::RenderMode::Offscreen : engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.host.services().scenes.LoadNow("Workshop");
        game.host.Step(kShopSettleFrames);
    }

    // One whole frame, with the GL work it queued finished: seconds.
    double TimedStep() {
        if (rendered) glFinish();
        const auto start = std::chrono::steady_clock::now();
        game.host.Step();
        if (rendered) glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The palette for sale again, as on a fresh profile, with coins enough for it.
    void PutBack(Settings& settings, engine::GameObject& crate) {
        if (!game.Drain()) throw std::runtime_error("a save of the last purchase failed");
        std::filesystem::remove(game.dataDir / ("Pallete" + std::to_string(kShopPalette) + ".dat"));
        settings.coins = settings.palleteCost + 1000;
        crate.SetActive(true);
        game.host.Step(kShopBetweenFrames);
    }
};

double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double WorstOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void BM_PurchaseFrame(benchmark::State& state) {
    ShopWorkshop w(state.range(0) != 0);
    Settings& settings = w.game.host.Get<Settings>("Settings");
    engine::GameObject& crate = w.game.host.Object(kShopCrate);
    std::vector<double> ordinary, purchase, after;
    for (auto _ : state) {
        w.PutBack(settings, crate);
        ordinary.push_back(w.TimedStep());
        const int before = settings.coins;
        w.game.host.Press(engine::ScriptedInput::ScreenPointOf(crate));
        w.game.host.Step();
        w.game.host.Release();
        const double seconds = w.TimedStep();
        if (settings.coins >= before) {
            state.SkipWithError("the press on the crate bought nothing");
            break;
        }
        purchase.push_back(seconds);
        state.SetIterationTime(seconds);
        for (int i = 0; i < kShopAfterFrames; ++i) after.push_back(w.TimedStep());
    }
    state.counters["ordinary_ms"] = MedianOf(ordinary) * 1e3;
    state.counters["ordinary_worst_ms"] = WorstOf(ordinary) * 1e3;
    state.counters["purchase_ms"] = MedianOf(purchase) * 1e3;
    state.counters["purchase_worst_ms"] = WorstOf(purchase) * 1e3;
    state.counters["after_worst_ms"] = WorstOf(after) * 1e3;
    state.counters["over_ordinary"] = MedianOf(ordinary) > 0 ? MedianOf(purchase) / MedianOf(ordinary) : 0;
    state.counters["purchases"] = static_cast<double>(purchase.size());
}
BENCHMARK(BM_PurchaseFrame)->ArgName("rendered")->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count: a null-rendered purchase frame is so short that the library would otherwise run thousands
// of purchases, each waiting for the writer's fsyncs before the next.
BENCHMARK(BM_PurchaseFrame)
    ->ArgName("rendered")
    ->Arg(0)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
