#pragma once
// Local calendar time as 100-nanosecond ticks since 0001-01-01 00:00:00 (the .NET tick scale, which the
// save files use), and spans between two such times.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

struct TimeSpan {
    std::int64_t ticks = 0;

    double TotalHours() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerHour); }
    double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }
    // The whole minutes after the whole hours, -59..59, with the sign of the span.
    int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
    static TimeSpan FromHours(double h) { return {static_cast<std::int64_t>(h * static_cast<double>(kTicksPerHour))}; }
    static TimeSpan FromSeconds(double s) { return {static_cast<std::int64_t>(s * static_cast<double>(kTicksPerSecond))}; }
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

struct DateTime {
    std::int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T).
    static std::optional<DateTime> Parse(std::string_view text);

    DateTime AddHours(double hours) const { return {ticks + TimeSpan::FromHours(hours).ticks}; }
    DateTime Add(TimeSpan s) const { return {ticks + s.ticks}; }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks - b.ticks}; }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToIso() const;
};

}  // namespace engine
