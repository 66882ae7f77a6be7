#pragma once
// Local calendar time as 100-nanosecond ticks since 0001-01-01 00:00:00 (the .NET tick scale, which the
// save files use), and spans between two such times.
//
// A date lies in 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.9999999, the range the save files and the
// ISO text can hold: adding a span clamps the result to it, so that a clock near either end still gives a
// date every store can write and read back (a free-box wait from a clock in year 9999 ends on the last
// day, not in year 10000).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
inline constexpr std::int64_t kMinDateTicks = 0;                          // 0001-01-01 00:00:00
inline constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

struct TimeSpan {
    std::int64_t ticks = 0;

    double TotalHours() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerHour); }
    double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }
    // The whole minutes after the whole hours, -59..59, with the sign of the span.
    int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
    // Spans longer than the whole date range are cut to it; NaN is no span.
    static TimeSpan FromHours(double h) { return FromTicks(h * static_cast<double>(kTicksPerHour)); }
    static TimeSpan FromSeconds(double s) { return FromTicks(s * static_cast<double>(kTicksPerSecond)); }
    static TimeSpan FromTicks(double ticks);
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

struct DateTime {
    std::int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T) of a
    // date that exists: nothing for 2026-02-31 or 2025-02-29.
    static std::optional<DateTime> Parse(std::string_view text);

    // Clamped to the date range (above).
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime Add(TimeSpan s) const;
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks - b.ticks}; }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToIso() const;
};

}  // namespace engine
