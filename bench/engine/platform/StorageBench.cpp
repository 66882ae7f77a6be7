// Save-file and preferences costs as the game pays them: every save is durable (fsync'ed) on return.
// The figures depend on the device under the temporary folder (TMPDIR).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/PreferencesStore.h"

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
    PreferencesStore store(folder, log);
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
    PreferencesStore store(folder, log);
    store.SetInt("Rated", 1);
    store.Flush();
    for (auto _ : state) store.Flush();
}
BENCHMARK(BM_PreferencesFlushUnchanged);

}  // namespace
}  // namespace engine
