#pragma once
// Writes workbench records (BenchFile.h) to their file, atomically (AtomicFile.h), on a helper thread or
// on the calling one.
//
// In the background mode the first Write starts one helper thread. Each Write hands the record over (the
// helper owns it from then on: it encodes it and writes the file) and returns at once; a record handed
// over while an older one still waits replaces it, since only the newest state matters. The inline mode
// (the web build, which runs on one thread, and tests) encodes and writes inside Write.
//
// Every call comes from the thread that made the writer (checking builds assert it): the host's main
// thread. The writer never logs (the log is the main thread's); failures are kept until TakeFailure.
// The destructor finishes the write in hand, if any, and stops the helper.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/state/BenchFile.h"

namespace game {

class BenchWriter {
public:
    enum class Mode { Background, Inline };

    explicit BenchWriter(Mode mode);
    ~BenchWriter();
    BenchWriter(const BenchWriter&) = delete;
    BenchWriter& operator=(const BenchWriter&) = delete;

    // Writes `record` to `path`, whose folder must exist.
    void Write(std::filesystem::path path, BenchRecord record);
    // Returns once every record handed over is on the device (or has failed).
    void Flush();
    // The cause of the latest failed write since the last call, if any.
    std::optional<std::string> TakeFailure();
    // Writes handed over and not yet finished (0 or 1 in the inline mode, which is always 0 after Write).
    int Unfinished();

private:
    struct Job {
        std::filesystem::path path;
        BenchRecord record;
    };
    static std::optional<std::string> Run(const Job& job);
    void Loop();
    void CheckThread() const;

    Mode mode_;
    std::thread::id owner_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job waits, or the helper should stop
    std::condition_variable idle_;  // the helper finished a job
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::optional<std::string> failure_;
    std::thread helper_;
};

}  // namespace game
