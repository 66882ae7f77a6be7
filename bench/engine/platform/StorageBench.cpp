// Save-file and preferences costs: what a durable (fsync'ed) write costs where it is made, and what the
// main thread pays when the save writer makes it. The figures depend on the device under the temporary
// folder (TMPDIR).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SaveWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "swirlkit-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~BenchFolder() { fs::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const NrbfReadOptions kOptions{{"Settings+Languages"}};

void BM_SaveInt32File(benchmark::State& state) {
    const BenchFolder temp;
    DataFolder folder(temp.Path());
    std::int32_t coins = 0;
    for (auto _ : state) folder.Write("coins.dat", NrbfWrite(++coins));
}
BENCHMARK(BM_SaveInt32File)->Unit(benchmark::kMicrosecond);

void BM_LoadInt32File(benchmark::State& state) {
    const BenchFolder temp;
    DataFolder folder(temp.Path());
    folder.Write("coins.dat", NrbfWrite(std::int32_t{150}));
    for (auto _ : state) benchmark::DoNotOptimize(NrbfRead(folder.Read("coins.dat"), kOptions));
}
BENCHMARK(BM_LoadInt32File)->Unit(benchmark::kMicrosecond);

// What a scene's creation reads: 20 keys, each one file, each checked for presence first.
void BM_StartupRead20Keys(benchmark::State& state) {
    const BenchFolder temp;
    DataFolder folder(temp.Path());
    for (int i = 0; i < 20; ++i) folder.Write("Toy" + std::to_string(i) + ".dat", NrbfWrite(true));
    for (auto _ : state)
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Toy" + std::to_string(i) + ".dat";
            if (folder.Exists(name)) benchmark::DoNotOptimize(NrbfRead(folder.Read(name), kOptions));
        }
}
BENCHMARK(BM_StartupRead20Keys)->Unit(benchmark::kMicrosecond);

void BM_NrbfWriteAndReadInMemory(benchmark::State& state) {
    const NrbfValue value = NrbfEnum{"Settings+Languages", std::string(kNrbfGameAssemblyLibrary), 1};
    for (auto _ : state) benchmark::DoNotOptimize(NrbfRead(NrbfWrite(value), kOptions));
}
BENCHMARK(BM_NrbfWriteAndReadInMemory);

// A frame's end after one change, in a store holding 20 keys.
void BM_PreferencesFlush(benchmark::State& state) {
    const BenchFolder temp;
    DataFolder folder(temp.Path());
    Log log;
    SaveWriter writer(SaveWriter::Mode::Inline);  // the write itself, on this thread
    PreferencesStore store(folder, writer, log);
    for (int i = 0; i < 19; ++i) store.SetInt("Tutorial" + std::to_string(i), 1);
    float volume = 0.0f;
    for (auto _ : state) {
        store.SetFloat("sound", volume += 0.001f);
        store.Flush();
    }
}
BENCHMARK(BM_PreferencesFlush)->Unit(benchmark::kMicrosecond);

// A frame's end with nothing changed: what every frame pays.
void BM_PreferencesFlushUnchanged(benchmark::State& state) {
    const BenchFolder temp;
    DataFolder folder(temp.Path());
    Log log;
    SaveWriter writer(SaveWriter::Mode::Inline);
    PreferencesStore store(folder, writer, log);
    store.SetInt("Rated", 1);
    store.Flush();
    for (auto _ : state) store.Flush();
}
BENCHMARK(BM_PreferencesFlushUnchanged);

// A purchase's saves, as the stores make them: the ownership entry, the coins, the palette price, each
// one file of one NRBF value. Inline: written and fsync'ed (file and folder, six fsyncs in all) before the
// call returns, as a frame paid for them before the writer. Background: what the main thread pays is the
// encoding and the queueing (the manual time); the writer thread's time to put all three on the device is
// the counter `device_ms`, measured by draining after each purchase.
void BM_PurchaseSaves(benchmark::State& state) {
    const BenchFolder temp;
    const auto mode = state.range(0) ? SaveWriter::Mode::Background : SaveWriter::Mode::Inline;
    SaveWriter writer(mode);
    std::int32_t coins = 1000;
    double deviceSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writer.Write(temp.Path() / "Toy3.dat", NrbfWrite(true), "\"Toy3\"");
        writer.Write(temp.Path() / "coins.dat", NrbfWrite(--coins), "\"coins\"");
        writer.Write(temp.Path() / "palleteCost.dat", NrbfWrite(std::int32_t{100}), "\"palleteCost\"");
        const auto queued = std::chrono::steady_clock::now();
        if (!writer.Drain()) state.SkipWithError("a write failed");
        const auto written = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(queued - start).count());
        deviceSeconds += std::chrono::duration<double>(written - start).count();
    }
    state.counters["device_ms"] =
        benchmark::Counter(deviceSeconds * 1000.0 / static_cast<double>(state.iterations()));
}
// A fixed count: the manual time of the background case is so small that the library would otherwise
// run it for hundreds of thousands of purchases, each waiting for six fsyncs.
BENCHMARK(BM_PurchaseSaves)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
