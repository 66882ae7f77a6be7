// Two copies of the game on one profile folder: the second is turned away before it reads or cleans
// anything, in the player's language, and the lock goes with the copy that held it, even when killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/ProfileLock.h"
#include "tests/e2e/RunSwirlkit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProfileInUse = 3;
constexpr const char* kEnglish =
    "Swirlkit is already running on this profile (DIR). Close the other copy and start again.";
constexpr const char* kRussian =
    "Игра Swirlkit уже запущена с этим профилем (DIR). Закройте другую копию и запустите игру снова.";

std::string For(std::string text, const fs::path& profile) {
    return text.replace(text.find("DIR"), 3, profile.string());
}

std::string Play(const fs::path& profile, long frames) {
    return "--headless --scene Workshop --frames " + std::to_string(frames) + " --data-dir '" +
           profile.string() + "'";
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

struct LanguageCase {
    const char* name;
    const char* env;
    const char* args;
    const char* message;
};

// The device's language as the option gives it, and as the system's own setting gives it.
const LanguageCase kLanguages[] = {
    {"option en", "", " --system-language en", kEnglish},
    {"option ru", "", " --system-language ru", kRussian},
    {"LANG ru", "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=ru_RU.UTF-8", "", kRussian},
    {"LANG de", "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8", "", kEnglish},
};

// The first copy is this test holding the lock, as the game does, on a profile an earlier run wrote; a
// save of the first copy is in flight (its temporary is there).
TEST(ProfileInUse, ASecondCopyIsTurnedAwayAndTouchesNothingUntilTheFirstEnds) {
    const fs::path profile = e2e::TempDir("in-use") / "profile";
    const auto earlier = e2e::RunSwirlkit(Play(profile, 5));
    ASSERT_EQ(earlier.status, 0) << earlier.output;
    std::optional<engine::ProfileLock> first = engine::ProfileLock::Acquire(profile);
    std::ofstream(profile / ".coins.dat.tmp-Ab12Cd") << "half a save";
    const auto before = Snapshot(profile);
    ASSERT_GT(before.size(), 3u);

    for (const auto& c : kLanguages) {
        const auto second = e2e::RunSwirlkit(Play(profile, 5) + c.args, c.env);
        EXPECT_EQ(second.status, kProfileInUse) << c.name << "\n" << second.output;
        EXPECT_NE(second.output.find(For(c.message, profile)), std::string::npos) << c.name << "\n"
                                                                                  << second.output;
        EXPECT_EQ(Snapshot(profile), before) << c.name;
    }

    first.reset();
    const auto third = e2e::RunSwirlkit(Play(profile, 5));
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_FALSE(fs::exists(profile / ".coins.dat.tmp-Ab12Cd")) << "the free start cleans up";
}

// Waits (up to 20 s) until the run has written a stored value: it locks the profile before anything
// else, so from then on it holds the lock. False when it ended first.
bool WaitUntilItSaves(pid_t pid, const fs::path& profile) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        std::error_code ignored;
        if (fs::exists(profile / "coins.dat", ignored)) return true;
        if (::waitpid(pid, nullptr, WNOHANG) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ProfileInUse, ARunningCopyHoldsTheProfileAndAKilledOneLeavesItFree) {
    const fs::path dir = e2e::TempDir("killed");
    const fs::path profile = dir / "profile";
    const pid_t running = e2e::StartSwirlkit(
        {"--headless", "--scene", "Workshop", "--frames", "100000000", "--data-dir", profile.string()},
        dir / "running.txt");
    ASSERT_GT(running, 0);
    const bool saved = WaitUntilItSaves(running, profile);
    if (saved) {
        EXPECT_THROW(engine::ProfileLock::Acquire(profile), engine::ProfileInUse);
        const auto second = e2e::RunSwirlkit(Play(profile, 5));
        EXPECT_EQ(second.status, kProfileInUse) << second.output;
    }
    ::kill(running, SIGKILL);
    int status = 0;
    ::waitpid(running, &status, 0);
    ASSERT_TRUE(saved) << "the first copy never got going";
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(profile / engine::ProfileLock::kFileName)) << "the killed run's lock file stays";

    const auto next = e2e::RunSwirlkit(Play(profile, 5));
    EXPECT_EQ(next.status, 0) << next.output;
}

}  // namespace
