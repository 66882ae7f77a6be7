#pragma once
// The host's log: information, warning and error lines, fanned out to sinks. Lines reach the sinks as
// well-formed UTF-8: a byte of a message that is not part of a well-formed sequence becomes U+FFFD.
// Ownership: the host owns one Log; sinks are owned by the log once added.
//
// Threads: Write (Info, Warning, Error), AddSink and RemoveSink belong to the log's owner thread (that of the
// host's services, ThreadOwner.h), and checking builds abort on a call from any other thread; sinks are
// only ever called on it. Any other thread (a save writer, a start-up helper that does not own the host)
// hands its lines over with Post, which never blocks for long and never calls a sink: the owner delivers
// posted lines, in the order they were posted, before its next line and whenever it calls DeliverPosted
// (the host does at the end of every frame), and at the log's end.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ThreadOwner.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Writes "[level] text" lines to stderr.
class StderrSink final : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Keeps every line in memory: for tests and for the run report.
class MemorySink final : public LogSink {
public:
    void Write(const LogLine& line) override { lines_.push_back(line); }
    const std::vector<LogLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    bool Contains(LogLevel level, std::string_view text) const;

private:
    std::vector<LogLine> lines_;
};

class Log {
public:
    // Owned by `owner`; by default by the thread that makes the log.
    explicit Log(ThreadOwner owner = {}) : owner_(std::move(owner)) {}
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    const ThreadOwner& Owner() const { return owner_; }

    // Adds a sink; the returned pointer stays valid until RemoveSink or the log's end.
    LogSink* AddSink(std::unique_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);

    void Write(LogLevel level, std::string text);
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    // Any thread: queues a line for the owner to deliver.
    void Post(LogLevel level, std::string text);
    // Owner: delivers the lines posted so far to the sinks.
    void DeliverPosted();

private:
    void DeliverQueued();
    void Deliver(const LogLine& line);

    ThreadOwner owner_;
    std::vector<std::unique_ptr<LogSink>> sinks_;
    std::mutex postedMutex_;
    std::vector<LogLine> posted_;
    std::atomic<bool> anyPosted_ = false;  // spares the owner's Write the lock when nothing waits
};

}  // namespace engine
