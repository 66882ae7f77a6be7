#pragma once
// The host's log: information, warning and error lines, fanned out to sinks. Lines reach the sinks as
// well-formed UTF-8: a byte of a message that is not part of a well-formed sequence becomes U+FFFD.
// Ownership: the host owns one Log; sinks are owned by the log once added.
// Thread-safety: main thread only, like every host service.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Adds a sink; the returned pointer stays valid until RemoveSink or the log's end.
    LogSink* AddSink(std::unique_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);

    void Write(LogLevel level, std::string text);
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

private:
    std::vector<std::unique_ptr<LogSink>> sinks_;
};

}  // namespace engine
