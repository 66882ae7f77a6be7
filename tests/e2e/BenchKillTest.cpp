// The executable killed (SIGKILL) at random moments while it paints: after every restart the order is back
// and so is every texel the last save held, and paint only ever accumulates (each run paints in another
// colour of the palette, none of them the bare toy's, so a texel once painted stays painted in every later
// save).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "game/state/BenchFile.h"
#include "tests/e2e/RunSwirlkit.h"

namespace {
constexpr int kStrokes = 120;
constexpr const char* kFrames = "620";  // the strokes' frames and a few more
}  // namespace

namespace fs = std::filesystem;

namespace bench_kill {

// Take the first note's order (frames 3 to 5) and pick colour `cell` of the first palette (6 to 7), then
// strokes over the toy: three frames held, moved a little each frame, then let go; `offset` shifts each
// run's strokes.
std::string Script(bool takeOrder, int cell, int offset, int strokes) {
    std::string e = R"({"events": [)";
    if (takeOrder)
        e +=
            R"({"frame": 3, "type": "press", "object": "HUD/Notes/NoteA/Take"}, {"frame": 5, "type": "release"},)";
    e += R"({"frame": 6, "type": "press", "object": "HUD/Cells0/Cell)" + std::to_string(cell) +
         R"("}, {"frame": 7, "type": "release"})";
    int f = 9;
    for (int s = 0; s < strokes; ++s, f += 5) {
        const int x = 230 + (s * 7 + offset * 13) % 80, y = 470 + (s * 11 + offset * 5) % 100;
        e += ",{\"frame\": " + std::to_string(f) + R"(, "type": "press", "x": )" + std::to_string(x) +
             ", \"y\": " + std::to_string(y) + "}";
        for (int m = 1; m <= 2; ++m)
            e += ",{\"frame\": " + std::to_string(f + m) + R"(, "type": "move", "dx": 3, "dy": -2})";
        e += ",{\"frame\": " + std::to_string(f + 3) + R"(, "type": "release"})";
    }
    return e + "]}";
}

struct Child {
    pid_t pid = -1;
    fs::path output;
};

Child Start(const std::vector<std::string>& args, const fs::path& output) {
    return Child{e2e::StartSwirlkit(args, output), output};
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kRestored = "The workbench is back from";

// Waits (up to 10 s) until the run has written that it restored the bench; false when it ended first.
bool WaitForRestore(const Child& c) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (Read(c.output).find(kRestored) != std::string::npos) return true;
        if (::kill(c.pid, 0) != 0) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
}

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::optional<game::BenchRecord> OnDisk(const fs::path& profile) {
    if (!fs::exists(profile / game::kBenchFileName)) return std::nullopt;
    return game::DecodeBench(engine::ReadWholeFile(profile / game::kBenchFileName));
}

// Which texels differ from the bare toy's (`bare`: the texels saved before anything was painted).
std::vector<bool> Painted(const game::BenchRecord& r, const std::vector<engine::Color32>& bare) {
    std::vector<bool> out(r.texels.size());
    for (std::size_t k = 0; k < r.texels.size(); ++k) out[k] = !(r.texels[k] == bare[k]);
    return out;
}

TEST(BenchKill, EveryRestartAfterAKillShowsTheLastSavedOrderAndPaint) {
    const auto dir = e2e::TempDir("benchkill");
    const fs::path profile = dir / "profile";
    const std::vector<std::string> common = {"--headless", "--scene",    "Workshop",      "--system-language",
                                             "en",         "--data-dir", profile.string()};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = common;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };

    // The order taken, nothing painted yet: the bare texture.
    std::ofstream(dir / "take.json") << Script(true, 1, 0, 0);
    ASSERT_EQ(Wait(Start(with({"--frames", "12", "--seed", "1", "--input", (dir / "take.json").string()}),
                         dir / "take.txt")
                       .pid),
              0)
        << Read(dir / "take.txt");
    const std::optional<game::BenchRecord> taken = OnDisk(profile);
    ASSERT_TRUE(taken && taken->onBench) << Read(dir / "take.txt");
    const std::vector<engine::Color32> bare = taken->texels;

    // How long a painting run takes here to start and then to paint, to kill the others inside it.
    std::ofstream(dir / "paint0.json") << Script(false, 1, 0, kStrokes);
    const auto t0 = std::chrono::steady_clock::now();
    const Child first =
        Start(with({"--frames", kFrames, "--seed", "2", "--input", (dir / "paint0.json").string()}),
              dir / "paint0.txt");
    ASSERT_TRUE(WaitForRestore(first)) << Read(first.output);
    const double starting = Since(t0);
    ASSERT_EQ(Wait(first.pid), 0) << Read(first.output);
    const double painting = Since(t0) - starting;
    std::optional<game::BenchRecord> before = OnDisk(profile);
    ASSERT_TRUE(before && before->order == taken->order);

    std::mt19937 random(20240611);
    int restoredChecked = 0, grew = 0;
    for (int run = 1; run <= 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path script = dir / "paint.json";
        std::ofstream(script, std::ios::trunc) << Script(false, 1 + run % 7, run, kStrokes);
        const Child r =
            Start(with({"--frames", kFrames, "--seed", std::to_string(run + 10), "--input", script.string()}),
                  dir / "run.txt");
        ASSERT_GT(r.pid, 0);
        // One run in ten dies while it starts; the others while they paint (or just after).
        std::uniform_real_distribution<double> share(0.0, 1.0);
        if (run % 10 == 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(share(random) * starting));
        else if (WaitForRestore(r))
            std::this_thread::sleep_for(std::chrono::duration<double>(share(random) * 1.1 * painting));
        ::kill(r.pid, SIGKILL);
        Wait(r.pid);

        // What the run restored, if it got that far, is what the file held before it.
        const std::string out = Read(r.output);
        std::smatch m;
        if (std::regex_search(
                out, m,
                std::regex(
                    std::string(kRestored) +
                    R"( .*: order (\d+), (\w+), its toy's (\d+) x (\d+) texels \(checksum ([0-9a-f]{8})\))"))) {
            EXPECT_EQ(std::stoi(m[1]), before->order);
            const auto sum = game::Crc32(
                {reinterpret_cast<const std::uint8_t*>(before->texels.data()), before->texels.size() * 4});
            EXPECT_EQ(std::stoul(m[5], nullptr, 16), sum) << "the texels restored are the saved ones";
            ++restoredChecked;
        }
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;

        std::optional<game::BenchRecord> after;
        ASSERT_NO_THROW(after = OnDisk(profile)) << "a kill never leaves a torn file";
        ASSERT_TRUE(after && after->onBench);
        EXPECT_EQ(after->order, before->order) << "the order stays on the bench";
        const std::vector<bool> was = Painted(*before, bare), is = Painted(*after, bare);
        int lost = 0;
        for (std::size_t k = 0; k < was.size(); ++k) lost += was[k] && !is[k];
        EXPECT_EQ(lost, 0) << "texels painted before the last save are never lost";
        grew += after->texels != before->texels;
        before = after;
    }
    EXPECT_GE(restoredChecked, 40) << "most runs got as far as restoring the bench";
    EXPECT_GE(grew, 20) << "most runs saved new paint before they were killed";
    RecordProperty("startSeconds", std::to_string(starting));
    RecordProperty("paintSeconds", std::to_string(painting));
    RecordProperty("runsRestored", restoredChecked);
    RecordProperty("runsThatSavedPaint", grew);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace bench_kill
