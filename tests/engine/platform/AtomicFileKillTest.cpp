// A process killed at any moment of a save leaves every file holding the old value or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Nrbf.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two values of different lengths, so that a torn or mixed file cannot pass for either.
std::vector<std::vector<std::uint8_t>> Alternatives() {
    // Both values are whole Nrbf data, so the parent can also parse what it reads back. Index 0 is
    // the one written before the first kill.
    return {NrbfWrite(std::int32_t{1234567}),
            NrbfWrite(NrbfEnum{"Settings+Languages", std::string(kNrbfGameAssemblyLibrary), 1})};
}

// Runs in the forked child and must not return: unwinding into the test body would destroy the
// child's copy of the TempFolder and run the parent's checks twice. A failed write ends in _exit,
// which skips destructors and exit handlers.
[[noreturn]] void SaveForever(const std::vector<fs::path>& files) {
    const auto values = Alternatives();
    try {
        // Starting at 1 makes the first write change the files from values[0] to values[1]; after
        // that the rounds alternate.
        for (std::size_t round = 1;; ++round)
            for (const auto& file : files) WriteFileAtomically(file, values[round % 2]);
    } catch (...) {
        ::_exit(2);
    }
}

// Forks a saving child, kills it after a random wait and checks each file, up to 400 times or for
// about 5 seconds.
TEST(AtomicFileKillTest, EveryFileHoldsTheOldOrTheNewValue) {
    const test::TempFolder folder;
    const std::vector<fs::path> files{folder.Path() / "a.dat", folder.Path() / "b.dat",
                                      folder.Path() / "c.dat"};
    const auto values = Alternatives();
    // A child may die before its first write, so the files must already hold a valid value.
    for (const auto& file : files) WriteFileAtomically(file, values[0]);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    const auto end = Clock::now() + std::chrono::seconds(5);
    int kills = 0;
    for (; Clock::now() < end && kills < 400; ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(files);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // Reaping the child before reading makes sure that no save is still running during the
        // checks.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Tells a child ended by the signal from one that left through _exit(2) after a failed
        // write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
        for (const auto& file : files) {
            const auto bytes = ReadWholeFile(file);
            ASSERT_TRUE(bytes == values[0] || bytes == values[1]) << file << " is torn after kill " << kills;
            EXPECT_NO_THROW(NrbfRead(bytes, {{"Settings+Languages"}}));
        }
    }
    // Keeps a very slow run from passing on a handful of kills.
    EXPECT_GE(kills, 20);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // A killed process cannot clean up, so leftovers are allowed, but only under names that a
        // later cleanup can recognise.
        if (name != "a.dat" && name != "b.dat" && name != "c.dat") {
            EXPECT_TRUE(IsTemporaryFileName(name))
                << name << " is left and is not a temporary of a killed write";
        }
    }
}

}  // namespace
}  // namespace engine
