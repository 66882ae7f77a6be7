#include "engine/core/DateTime.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace engine {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
static std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day comes last.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 April has month index 1, so (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

static void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far, so that dividing by 365 gives the right year even on
    // a leap day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

static const std::int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return {days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond};
}

TimeSpan TimeSpan::FromTicks(double ticks) {
    constexpr auto kRange = static_cast<double>(kMaxDateTicks);
    if (!(ticks == ticks)) return {};
    if (ticks >= kRange) return {kMaxDateTicks};
    if (ticks <= -kRange) return {-kMaxDateTicks};
    return {static_cast<std::int64_t>(ticks)};
}

DateTime DateTime::Add(TimeSpan s) const {
    const std::int64_t from = std::clamp(ticks, kMinDateTicks, kMaxDateTicks);
    if (s.ticks > kMaxDateTicks - from) return {kMaxDateTicks};
    if (s.ticks < kMinDateTicks - from) return {kMinDateTicks};
    return {from + s.ticks};
}

static bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

static int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

static bool ReadInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    const char* b = s.data() + pos;
    auto [p, ec] = std::from_chars(b, b + len, out);
    // All `len` characters must be digits of the number, so "5-" is refused rather than read as 5.
    return ec == std::errc() && p == b + len;
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadInt(t, 0, 4, y) || t.size() < 10 || t[4] != '-' || !ReadInt(t, 5, 2, mo) || t[7] != '-' ||
        !ReadInt(t, 8, 2, d))
        return std::nullopt;
    if (t.size() > 10) {
        if ((t[10] != 'T' && t[10] != ' ') || !ReadInt(t, 11, 2, h) || t.size() < 16 || t[13] != ':' ||
            !ReadInt(t, 14, 2, mi))
            return std::nullopt;
        if (t.size() > 16 && (t.size() != 19 || t[16] != ':' || !ReadInt(t, 17, 2, se))) return std::nullopt;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || se < 0 || se > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, se);
}

std::string DateTime::ToIso() const {
    const std::int64_t days = ticks / kTicksPerDay - kEpochDays;
    std::int64_t rest = ticks % kTicksPerDay;
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const auto h = rest / kTicksPerHour;
    rest %= kTicksPerHour;
    const auto mi = rest / kTicksPerMinute;
    // A fraction of a second is dropped, not rounded: 59.9 s prints as 59.
    const auto s = (rest % kTicksPerMinute) / kTicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, h, mi, s);
}

}  // namespace engine
