// The save writer puts files on the device in the order they were queued, whatever fails or kills it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/StorageError.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Mode = SaveWriter::Mode;

SaveWriter::Bytes Text(const std::string& s) {
    return {s.begin(), s.end()};
}

std::string OnDisk(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return "";
    const auto bytes = ReadWholeFile(file);
    return {bytes.begin(), bytes.end()};
}

std::string QueuedText(const SaveWriter& w, const fs::path& file) {
    const auto queued = w.Queued(file);
    return queued ? std::string(queued->begin(), queued->end()) : "";
}

// Records the name of every file the writer is about to write, and holds the writer before the first one
// until Open(), so that a queue can be built behind it. The hook shares its state, so a write the writer
// retries while it ends, after the test's recorder is gone, still finds it.
class Recorder {
public:
    explicit Recorder(SaveWriter& w) : state_(std::make_shared<State>()) {
        w.SetBeforeWrite([state = state_](const fs::path& path) {
            std::unique_lock lock(state->mutex);
            state->held = true;
            state->opened.notify_all();
            state->opened.wait(lock, [&] { return state->open; });
            state->names.push_back(path.filename().string());
            if (path.filename() == state->failing) throw StorageError("the disk is full");
        });
    }
    // Returns once the writer waits before its first write.
    void WaitUntilHeld() {
        std::unique_lock lock(state_->mutex);
        state_->opened.wait(lock, [this] { return state_->held; });
    }
    void Open() {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
        state_->opened.notify_all();
    }
    void Fail(std::string name) {
        std::lock_guard lock(state_->mutex);
        state_->failing = std::move(name);
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(state_->mutex);
        return state_->names;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool held = false;
        std::string failing;
        std::vector<std::string> names;
    };
    std::shared_ptr<State> state_;
};

TEST(SaveWriter, WritesAQueueOfMixedFilesInItsOrder) {
    const test::TempFolder folder;
    SaveWriter w(Mode::Background);
    Recorder recorder(w);
    std::mt19937 random(7);
    const std::vector<std::string> names{"coins.dat", "Toy3.dat", "palleteCost.dat", "prefs.json"};
    std::vector<std::string> expected;
    std::map<std::string, std::string> last;
    for (int i = 0; i < 100; ++i) {
        const std::string& name = names[random() % names.size()];
        w.Write(folder.Path() / name, Text(std::to_string(i)), name);
        last[name] = std::to_string(i);
        if (i == 0) recorder.WaitUntilHeld();
        // A write of the file just queued takes its place (the first one is held mid-write).
        if (expected.size() < 2 || expected.back() != name) expected.push_back(name);
        EXPECT_EQ(QueuedText(w, folder.Path() / name), std::to_string(i)) << "a read sees the newest value";
    }
    recorder.Open();
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(recorder.Names(), expected);
    for (const auto& [name, value] : last) {
        EXPECT_EQ(OnDisk(folder.Path() / name), value) << name;
        EXPECT_EQ(w.Queued(folder.Path() / name), nullptr);
    }
    EXPECT_TRUE(w.TakeFailures().empty());
}

// A file encoded by the writer: the frame does not pay for the encoding, and a read still sees it.
TEST(SaveWriter, EncodedContentIsMadeOnTheWritingThreadAndSeenQueued) {
    const test::TempFolder folder;
    const fs::path file = folder.Path() / "workbench.sav";
    SaveWriter w(Mode::Background);
    Recorder recorder(w);
    const std::thread::id caller = std::this_thread::get_id();
    auto elsewhere = std::make_shared<std::atomic<int>>(0);
    w.Write(folder.Path() / "coins.dat", Text("1"), "coins");
    recorder.WaitUntilHeld();
    w.WriteEncoded(
        file,
        [caller, elsewhere] {
            if (std::this_thread::get_id() != caller) ++*elsewhere;
            return Text("bench");
        },
        "the workbench");
    EXPECT_EQ(QueuedText(w, file), "bench");
    EXPECT_EQ(*elsewhere, 0) << "encoded before its turn";
    recorder.Open();
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(OnDisk(file), "bench");
    EXPECT_EQ(*elsewhere, 1);

    w.WriteEncoded(
        file, []() -> SaveWriter::Bytes { throw StorageError("no memory for the texels"); }, "x");
    EXPECT_FALSE(w.Drain());
    EXPECT_EQ(OnDisk(file), "bench");
    ASSERT_EQ(w.TakeFailures().size(), 1u);
}

TEST(SaveWriter, InlineWritesAreOnTheDeviceAtReturn) {
    const test::TempFolder folder;
    SaveWriter w(Mode::Inline);
    for (int i = 0; i < 3; ++i) {
        w.Write(folder.Path() / "coins.dat", Text(std::to_string(i)), "coins");
        EXPECT_EQ(OnDisk(folder.Path() / "coins.dat"), std::to_string(i));
        EXPECT_EQ(w.Waiting(), 0u);
    }
}

// A failed write stops the queue: nothing after it reaches the device before it does, it is reported
// once however often it fails again, and once the fault has passed everything lands in order.
class SaveWriterFailure : public testing::TestWithParam<Mode> {};

TEST_P(SaveWriterFailure, HoldsBackEveryLaterWriteUntilItSucceeds) {
    const test::TempFolder folder;
    const fs::path toy = folder.Path() / "Toy3.dat", coins = folder.Path() / "coins.dat",
                   cost = folder.Path() / "palleteCost.dat";
    WriteFileAtomically(coins, Text("120"));
    SaveWriter w(GetParam());
    Recorder recorder(w);
    recorder.Open();
    recorder.Fail("Toy3.dat");
    w.Write(toy, Text("owned"), "\"Toy3\"");
    w.Write(coins, Text("20"), "\"coins\"");
    EXPECT_FALSE(w.Drain());
    w.Write(cost, Text("100"), "\"palleteCost\"");
    EXPECT_FALSE(w.Drain());
    EXPECT_EQ(OnDisk(toy), "");
    EXPECT_EQ(OnDisk(coins), "120") << "coins taken on the device for an item it does not hold";
    EXPECT_EQ(OnDisk(cost), "");
    EXPECT_EQ(QueuedText(w, coins), "20") << "this run still sees what it saved";
    EXPECT_EQ(w.Waiting(), 3u);
    const auto failures = w.TakeFailures();
    ASSERT_EQ(failures.size(), 1u) << "a lasting fault is reported once";
    EXPECT_EQ(failures[0].what, "\"Toy3\"");
    EXPECT_EQ(failures[0].path, toy);
    EXPECT_NE(failures[0].cause.find("the disk is full"), std::string::npos) << failures[0].cause;

    recorder.Fail("");
    EXPECT_TRUE(w.Drain());
    EXPECT_EQ(OnDisk(toy), "owned");
    EXPECT_EQ(OnDisk(coins), "20");
    EXPECT_EQ(OnDisk(cost), "100");
    const auto names = recorder.Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"Toy3.dat", "coins.dat", "palleteCost.dat"}));
    for (std::size_t k = 0; k + 3 < names.size(); ++k) EXPECT_EQ(names[k], "Toy3.dat") << "tried before it";
    EXPECT_TRUE(w.TakeFailures().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveWriterFailure, testing::Values(Mode::Background, Mode::Inline),
                         [](const auto& mode) {
                             return mode.param == Mode::Inline ? "Inline" : "Background";
                         });

TEST(SaveWriter, ItsEndWaitsForEveryQueuedWrite) {
    const test::TempFolder folder;
    {
        SaveWriter w(Mode::Background);
        w.SetBeforeWrite([](const fs::path&) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        for (int i = 0; i < 6; ++i)
            w.Write(folder.Path() / ("k" + std::to_string(i)), Text(std::to_string(i)), "k");
        EXPECT_GT(w.Waiting(), 0u) << "the writes are not made on the calling thread";
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(OnDisk(folder.Path() / ("k" + std::to_string(i))), std::to_string(i));
}

// --- kills ---------------------------------------------------------------------------------------------

constexpr int kFiles = 3;

// Which file the write numbered `n` goes to: a fixed scramble, so that parent and child agree on it.
int FileOf(long n) {
    return static_cast<int>((static_cast<unsigned long>(n) * 2654435761ul >> 7) % kFiles);
}

fs::path FilePath(const fs::path& folder, int file) {
    return folder / ("f" + std::to_string(file) + ".dat");
}

// Queues the writes numbered from `first` on, as fast as a game could save, until killed.
[[noreturn]] void SaveForever(const fs::path& folder, long first) {
    try {
        SaveWriter w(Mode::Background);
        for (long n = first;; ++n) {
            while (w.Waiting() > 20) std::this_thread::sleep_for(std::chrono::microseconds(50));
            w.Write(FilePath(folder, FileOf(n)), Text(std::to_string(n)), "f");
        }
    } catch (...) {
        ::_exit(2);
    }
}

TEST(SaveWriterKill, AKillLeavesTheWritesOfAPrefixOfTheQueue) {
    const test::TempFolder folder;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    std::vector<long> state(kFiles, -1);  // what each file holds: the number of its last write, -1 none
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int kills = 0, withWrites = 0;
    for (; std::chrono::steady_clock::now() < end && kills < 120; ++kills) {
        const long first = (kills + 1) * 1'000'000L;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.Path(), first);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        std::vector<long> found(kFiles, -1);
        long newest = -1;
        for (int f = 0; f < kFiles; ++f) {
            const std::string text = OnDisk(FilePath(folder.Path(), f));
            if (!text.empty()) found[f] = std::stol(text);
            newest = std::max(newest, found[f]);
        }
        // The state after the writes first..newest, started from the state the last kill left.
        std::vector<long> expected = state;
        for (long n = first; n <= newest; ++n) expected[FileOf(n)] = n;
        if (newest >= first) ++withWrites;
        ASSERT_EQ(found, expected) << "not the files of a prefix of the queue after kill " << kills;
        state = found;
    }
    EXPECT_GT(withWrites, 0) << "no child lived long enough to write";
}

}  // namespace
}  // namespace engine
