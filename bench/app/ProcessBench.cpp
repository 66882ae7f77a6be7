// Whole-process figures of the game's executable, each against its anchor in the same run: the start-up
// with rendering (one rendered frame and its screenshot) against a bare SDL offscreen GL context that
// clears and reads back once (gl_floor), and the peak memory of long rendered runs against a short one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the program with its arguments, its output thrown away; throws when it fails.
Run Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
    return {std::chrono::duration<double>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The game, headless on the workshop, for `frames` frames; rendered offscreen when it takes a screenshot.
std::vector<std::string> Game(const engine::test::TempFolder& dir, long frames, bool rendered) {
    std::vector<std::string> argv = {
        SWIRLKIT_EXECUTABLE,    "--headless", "--scene", "Workshop",   "--frames",
        std::to_string(frames), "--seed",     "1",       "--data-dir", (dir.Path() / "profile").string()};
    if (rendered) argv.insert(argv.end(), {"--screenshot", (dir.Path() / "last.png").string()});
    return argv;
}

void Timed(benchmark::State& state, const std::vector<std::string>& argv) {
    Run last;
    for (auto _ : state) {
        last = Spawn(argv);
        state.SetIterationTime(last.seconds);
    }
    state.counters["peak MiB"] = last.peakMiB;
}

void BM_StartUpFloor(benchmark::State& state) {
    Timed(state, {GL_FLOOR_EXECUTABLE});
}
BENCHMARK(BM_StartUpFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpRendered(benchmark::State& state) {
    engine::test::TempFolder dir;
    Timed(state, Game(dir, 1, true));
}
BENCHMARK(BM_StartUpRendered)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpHeadless(benchmark::State& state) {
    engine::test::TempFolder dir;
    Timed(state, Game(dir, 1, false));
}
BENCHMARK(BM_StartUpHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The rendered start-up against the floor, run in turns so that the load of a shared machine weighs on
// both alike; the counter is their ratio.
void BM_StartUpOverFloor(benchmark::State& state) {
    engine::test::TempFolder dir;
    double floor = 0, rendered = 0;
    for (auto _ : state) {
        floor += Spawn({GL_FLOOR_EXECUTABLE}).seconds;
        const Run r = Spawn(Game(dir, 1, true));
        rendered += r.seconds;
        state.SetIterationTime(r.seconds);
    }
    state.counters["floor ms"] = floor / static_cast<double>(state.iterations()) * 1e3;
    state.counters["rendered / floor"] = rendered / floor;
}
BENCHMARK(BM_StartUpOverFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Peak memory of a rendered workshop run of range(0) frames.
void BM_RenderedRunMemory(benchmark::State& state) {
    engine::test::TempFolder dir;
    Timed(state, Game(dir, state.range(0), true));
}
BENCHMARK(BM_RenderedRunMemory)
    ->Arg(120)
    ->Arg(4800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
