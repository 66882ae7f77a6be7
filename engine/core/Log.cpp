#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Utf8Text.h"

namespace engine {

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void StderrSink::Write(const LogLine& line) {
    const std::string_view level = ToString(line.level);
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), line.text.c_str());
}

bool MemorySink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        // The level must match exactly, and an empty `text` matches any line of that level.
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// The thread that ends the log delivers what is still posted: nothing else will.
Log::~Log() {
    DeliverQueued();
}

LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    owner_.Check("Log::AddSink");
    sinks_.push_back(std::move(sink));
    return sinks_.back().get();
}

void Log::RemoveSink(const LogSink* sink) {
    owner_.Check("Log::RemoveSink");
    std::erase_if(sinks_, [&](const std::unique_ptr<LogSink>& s) { return s.get() == sink; });
}

void Log::Write(LogLevel level, std::string text) {
    owner_.Check("Log::Write");
    DeliverQueued();
    Deliver({level, std::move(text)});
}

void Log::Post(LogLevel level, std::string text) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back({level, std::move(text)});
    anyPosted_.store(true, std::memory_order_release);
}

void Log::DeliverPosted() {
    owner_.Check("Log::DeliverPosted");
    DeliverQueued();
}

void Log::DeliverQueued() {
    if (!anyPosted_.load(std::memory_order_acquire)) return;
    std::vector<LogLine> lines;
    {
        std::lock_guard lock(postedMutex_);
        lines.swap(posted_);
        anyPosted_.store(false, std::memory_order_release);
    }
    for (const LogLine& line : lines) Deliver(line);
}

void Log::Deliver(const LogLine& line) {
    // Messages carry bytes from files and from parsers' errors; every sink gets well-formed text.
    const LogLine repaired{line.level, RepairedUtf8(line.text)};
    for (auto& sink : sinks_) sink->Write(repaired);
}

}  // namespace engine
