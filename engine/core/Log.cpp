#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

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
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), line.text.c_str());
}

bool MemorySink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
    return sinks_.back().get();
}

void Log::RemoveSink(const LogSink* sink) {
    std::erase_if(sinks_, [&](const std::unique_ptr<LogSink>& s) { return s.get() == sink; });
}

void Log::Write(LogLevel level, std::string text) {
    // Messages carry bytes from files and from parsers' errors; every sink gets well-formed text.
    const LogLine line{level, RepairedUtf8(text)};
    for (auto& sink : sinks_) sink->Write(line);
}

}  // namespace engine
