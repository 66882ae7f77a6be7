// Host hot paths: the per-frame dispatch, instantiating and destroying templates, waiting routines.
#include <benchmark/benchmark.h>

#include "engine/scene/SceneLoader.h"
#include "tests/support/TestHost.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    // Never finishes by itself: each resume runs one turn of the loop and suspends again, so a
    // started routine stays waiting until it is stopped or destroyed.
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

class Plain : public engine::Component {
public:
    int value = 0;
};

// The names given here are the ones the JSON below uses for component types and fields.
void Register(engine::TypeRegistry& r) {
    r.Register<Ticker>("Ticker").Field("ticks", &Ticker::ticks);
    r.Register<Plain>("Plain").Field("value", &Plain::value);
}

void BM_UpdateDispatch(benchmark::State& state) {
    engine::test::TestHost host(Register);
    host.LoadSceneJson(R"({"objects": []})");
    auto& scene = host.scene();
    const auto& type = host.types().Get<Ticker>();
    // The type is looked up once above, so neither the lookup nor the building of the objects is
    // timed.
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent(type);
    scene.RunPendingStarts();
    for (auto _ : state) scene.Update();
    // Counts one item per component and pass, so the rate reads as updates per second: 3 passes
    // over 10,000 tickers make 30,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::test::TestHost host(Register);
    host.LoadSceneJson(R"({"objects": []})");
    auto prefab = host.services().loader.ParseTemplate(R"({"name": "T", "components": [
        {"type": "Ticker"}, {"type": "Plain", "fields": {"value": 3}}, {"type": "Plain"},
        {"type": "Plain"}, {"type": "Plain"}]})",
                                                       "templates/T.json");
    auto& scene = host.scene();
    // Sized once and refilled by every pass, which keeps the list's own allocation out of the
    // timing.
    std::vector<engine::GameObject*> made(1000);
    for (auto _ : state) {
        for (auto& m : made) m = &scene.Instantiate(*prefab);
        for (auto* m : made) scene.Destroy(*m);
        // Part of the timed pass, so each item carries its share of the queue's work as well as
        // its own creation and destruction.
        scene.ProcessDestroyQueue();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InstantiateAndDestroy);

void BM_RoutineResume(benchmark::State& state) {
    engine::test::TestHost host(Register);
    host.LoadSceneJson(R"({"objects": [{"name": "o", "components": [{"type": "Ticker"}]}]})");
    auto& t = host.Get<Ticker>("o");
    for (int i = 0; i < 10000; ++i) t.StartRoutine(t.Loop());
    long frame = host.services().clock.FrameCount();
    // Every routine waits for the next frame, so each pass hands over a number one higher than the
    // last. Only this local copy advances; the host's clock stays where it was.
    for (auto _ : state) host.scene().Routines().ResumeDue(0.0, ++frame);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineResume);

void BM_RoutineStart(benchmark::State& state) {
    engine::test::TestHost host(Register);
    host.LoadSceneJson(R"({"objects": [{"name": "o", "components": [{"type": "Ticker"}]}]})");
    auto& t = host.Get<Ticker>("o");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) t.StartRoutine(t.Loop());
        // Stopping is timed along with the starts, and keeps routines from piling up from pass to
        // pass. An item is therefore a start and a stop, plus a share of the ResumeDue call.
        t.StopAllRoutines();
        host.scene().Routines().ResumeDue(0.0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineStart);

}  // namespace
