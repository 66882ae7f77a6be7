#pragma once
// Runs the built swirlkit executable for end-to-end tests and reads what it wrote.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

inline std::filesystem::path TempDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("swirlkit-e2e-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// `env` is prepended to the command ("SWIRLKIT_CONTENT_DIR=... ").
inline RunResult RunSwirlkit(const std::string& args, const std::string& env = "") {
    const auto out = TempDir("out") / "output.txt";
    const std::string cmd = env + " '" SWIRLKIT_EXECUTABLE "' " + args + " > '" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
}

// Starts the executable with `args` and the test's environment, its stdout and stderr going to `output`,
// without waiting for it; -1 when it cannot be started.
inline pid_t StartSwirlkit(std::vector<std::string> args, const std::filesystem::path& output) {
    std::string exe = SWIRLKIT_EXECUTABLE;
    std::vector<char*> argv{exe.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The report entry of the component of `type` on the object at `path`, or null.
inline const nlohmann::json* ComponentOf(const nlohmann::json& report, const std::string& path,
                                         const std::string& type) {
    for (const auto& o : report["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return &c;
    return nullptr;
}

}  // namespace e2e
