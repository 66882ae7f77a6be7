// The executable stopped by SIGTERM or SIGINT while it plays (as `kill`, Ctrl+C or a session's end stop it)
// quits the normal way: status 0, its report written, its saves and, in a window, its size on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/RunSwirlkit.h"

namespace fs = std::filesystem;

namespace quit_signal {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until `pid` has ended (its wait status) or `seconds` have passed (nothing).
std::optional<int> WaitFor(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

// Waits until the run's output shows its first scene loading its saves: the frames are running.
bool WaitForFrames(pid_t pid, const fs::path& output) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadText(output).find("Object loaded in") != std::string::npos) return true;
        if (::kill(pid, 0) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct QuitCase {
    const char* name;
    int signal;
    bool windowed;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitSignal : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitSignal, QuitsTheNormalWayAndSaves) {
    const QuitCase& c = GetParam();
    const fs::path dir = e2e::TempDir("quit-signal");
    const fs::path profile = dir / "profile", report = dir / "report.json", output = dir / "output.txt";
    // Far more frames than the test waits for: only the signal ends the run.
    std::vector<std::string> args{"--scene",  "Workshop",      "--data-dir", profile.string(),
                                  "--report", report.string(), "--size",     "420x640"};
    if (c.windowed) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window, on SDL's driver without a display
    } else {
        args.insert(args.end(), {"--headless", "--frames", "2000000000"});
    }
    const pid_t pid = e2e::StartSwirlkit(args, output);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForFrames(pid, output)) << ReadText(output);
    ASSERT_EQ(::kill(pid, c.signal), 0);
    const auto status = WaitFor(pid, 60);
    if (!status) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "still running a minute after the signal\n" << ReadText(output);
    }
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << ReadText(output);
    EXPECT_EQ(WEXITSTATUS(*status), 0) << ReadText(output);

    ASSERT_TRUE(fs::exists(report)) << ReadText(output);
    const auto r = e2e::ReadJson(report);
    const std::string line = std::string("quitting: ") + (c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
    bool logged = false;
    for (const auto& l : r["log"]) logged = logged || l["text"] == line;
    EXPECT_TRUE(logged) << "no line '" << line << "' in the report's log";
    // What a fresh profile's workshop saves as it opens, on the device and whole.
    EXPECT_EQ(r["saves"]["plain"]["coins"]["value"], 150);
    EXPECT_TRUE(fs::exists(profile / "coins.dat"));
    EXPECT_TRUE(fs::exists(profile / "NoteA.dat"));
    EXPECT_EQ(fs::exists(profile / "window.json"), c.windowed);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(QuitCase{"HeadlessTerm", SIGTERM, false},
                                           QuitCase{"HeadlessInt", SIGINT, false},
                                           QuitCase{"WindowTerm", SIGTERM, true}),
                         [](const ::testing::TestParamInfo<QuitCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace quit_signal
