#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Texture.h"

using namespace engine;

TEST(Color, EqualityUsesSquaredDistanceThreshold) {
    const Color a{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(a == (Color{0.5f + 5e-6f, 0.5f, 0.5f, 1.0f}));   // 2.5e-11 < 1e-10
    EXPECT_FALSE(a == (Color{0.5f + 2e-5f, 0.5f, 0.5f, 1.0f}));  // 4e-10
    // One 8-bit step apart is never equal; the same byte always is.
    EXPECT_FALSE(ToColor(Color32{10, 0, 0, 255}) == ToColor(Color32{11, 0, 0, 255}));
    // Byte 10 becomes 10/255 as a float and must round back to 10; landing on 9 or 11 would break
    // equality, as the line above shows.
    EXPECT_TRUE(ToColor(Color32{10, 0, 0, 255}) == ToColor(ToColor32(ToColor(Color32{10, 0, 0, 255}))));
}

TEST(Color, LerpClampsFactor) {
    const Color a{0, 0, 0, 0}, b{1, 1, 1, 1};
    // Without the clamp a factor of 2 would give 2 in every channel, alpha included.
    EXPECT_TRUE(Lerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Lerp(a, b, -1.0f) == a);
    EXPECT_TRUE(Lerp(a, b, 0.5f) == (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(Math, EulerAppliesZThenXThenY) {
    // 90 about z takes +x to +y; then 90 about x takes +y to +z; then 90 about y takes +z to +x.
    const Vec3 v = EulerToQuat({90, 90, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST(Math, EulerRoundTrips) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 180}, {20, 0, 180}, {0, 0, 0}};
    for (const Vec3& e : cases) {
        const Quat q = EulerToQuat(e);
        // Compares rotations, not angles, because different triples can describe one rotation:
        // (20, 0, 180) is the same as (160, 180, 0).
        EXPECT_LT(Angle(q, EulerToQuat(QuatToEuler(q))), 1e-2f) << e.x << " " << e.y << " " << e.z;
    }
    // These angles are small enough to come back as they went in, so here the numbers themselves
    // are checked.
    const Vec3 back = QuatToEuler(EulerToQuat({10, 20, 30}));
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
    EXPECT_NEAR(back.z, 30, 1e-3);
}

TEST(Math, LerpAndSlerpClampAndInterpolate) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // The length is interpolated as well as the direction: 2 and 4 give 3, at 45 degrees, so x and
    // y are both about 2.12. A straight Lerp would give (1, 2, 0), of length 2.24.
    const Vec3 mid = Slerp(Vec3(2, 0, 0), Vec3(0, 4, 0), 0.5f);
    EXPECT_NEAR(glm::length(mid), 3.0f, 1e-5f);
    EXPECT_NEAR(mid.x, mid.y * 1.0f, 1e-5f);
    // A zero quaternion has no length to divide by, so it must become the identity; the
    // constructor takes w first.
    EXPECT_LT(Angle(Normalized(Quat(0, 0, 0, 0)), Quat(1, 0, 0, 0)), 1e-6f);
}

TEST(Texture, RepeatAndClampAddressing) {
    Texture t(4, 2);
    t.SetPixel32(5, -1, {1, 2, 3, 4});  // wraps to (1, 1)
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
    t.SetWrap(TextureWrap::Clamp);
    EXPECT_EQ(t.GetPixel32(1, 7), (Color32{1, 2, 3, 4}));  // row clamps to 1
    t.SetPixel32(9, 0, {9, 9, 9, 9});                      // column clamps to 3
    EXPECT_EQ(t.GetPixel32(3, 0), (Color32{9, 9, 9, 9}));
}

TEST(Texture, ApplyRecordsOnlyTheChangedRegion) {
    Texture t(64, 64);
    (void)t.TakeUploadRegion();  // the first upload is the whole texture
    // Read after the first upload was taken, so only the Apply below can raise it.
    const auto v = t.Version();
    t.SetPixel(10, 20, Color::White());
    t.SetPixel(12, 21, Color::White());
    EXPECT_TRUE(t.UploadRegion().Empty());  // not visible before Apply
    t.Apply();
    EXPECT_EQ(t.Version(), v + 1);
    // The far corner is exclusive: the pixels reach x 12 and y 21, so the box ends at 13, 22. It
    // is one box around both, including pixels nobody set.
    EXPECT_EQ(t.TakeUploadRegion(), (PixelRect{10, 20, 13, 22}));
    // Taking the region clears it, so the same change is not uploaded twice.
    EXPECT_TRUE(t.TakeUploadRegion().Empty());
}

TEST(Texture, RejectsBadSizes) {
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture(4, 20000), std::invalid_argument);
    Texture a(2, 2), b(3, 2);
    // The sizes must match exactly; a source one column wider is refused, not cropped.
    EXPECT_THROW(a.CopyFrom(b), std::invalid_argument);
}

TEST(Random, IntegerRangeExcludesUpperEnd) {
    // A fixed seed keeps the draws the same from run to run, so the check for the low end cannot
    // fail by chance.
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(5, 10);
        ASSERT_GE(v, 5);
        ASSERT_LT(v, 10);
        sawLow = sawLow || v == 5;
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its start.
    EXPECT_EQ(r.Range(3, 3), 3);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(7);
    for (int i = 0; i < 2000; ++i) {
        // Float arguments choose the overload whose upper end may be returned, hence LE where the
        // integer test has LT.
        const float v = r.Range(0.1f, 1.0f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 1.0f);
    }
    Random a(42), b(42);
    // Equal seeds must give equal draws; the wide range makes a match by luck about one in a
    // million.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(DateTime, CivilParseAndIso) {
    const auto d = DateTime::Parse("2026-12-23T13:05:09");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ToIso(), "2026-12-23T13:05:09");
    // Ticks count from the first day of year 1, so that date is zero.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    // .NET ticks of 2000-01-01 00:00.
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).ticks, 630822816000000000LL);
    // Well formed, but there is no month 13: Parse checks values as well as shape and returns
    // nothing.
    EXPECT_FALSE(DateTime::Parse("2026-13-01"));
    EXPECT_FALSE(DateTime::Parse("yesterday"));
}

TEST(DateTime, ParseTakesOnlyDatesThatExist) {
    struct Case {
        const char* text;
        bool exists;
    };
    const Case cases[] = {
        {"2026-02-28", true},           {"2026-02-29", false},          {"2024-02-29", true},
        {"2000-02-29", true},           {"1900-02-29", false},          {"2026-02-31", false},
        {"2026-04-30", true},           {"2026-04-31", false},          {"2026-12-31T23:59:59", true},
        {"2026-01-00", false},          {"0000-01-01", false},          {"9999-12-31T23:59:59", true},
        {"2026-01-01T24:00", false},    {"2026-01-01T-1:00", false},    {"2026-01-01T10:-5", false},
        {"2026-01-01T10:00:60", false}, {"2026-01-01T10:00:-1", false}, {"10000-01-01", false},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> d = DateTime::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.exists) << c.text;
        if (d) {
            EXPECT_EQ(d->ToIso().substr(0, std::string_view(c.text).size()), c.text);
        }
    }
}

// Dates stay within 0001-01-01 .. 9999-12-31 23:59:59.9999999, the range the save files can hold.
TEST(DateTime, AddingClampsToTheDateRange) {
    const DateTime last{kMaxDateTicks};
    const DateTime lateEvening = DateTime::FromCivil(9999, 12, 31, 22, 0);
    struct Case {
        DateTime from;
        double hours;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {lateEvening, 1.0, DateTime::FromCivil(9999, 12, 31, 23, 0).ticks},
        {lateEvening, 4.0, kMaxDateTicks},
        {last, 1e300, kMaxDateTicks},
        {last, std::numeric_limits<double>::infinity(), kMaxDateTicks},
        {DateTime::FromCivil(1, 1, 1, 2), -4.0, kMinDateTicks},
        {DateTime::FromCivil(2026, 1, 1), -1e300, kMinDateTicks},
        {DateTime::FromCivil(2026, 1, 1), std::numeric_limits<double>::quiet_NaN(),
         DateTime::FromCivil(2026, 1, 1).ticks},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddHours(c.hours).ticks, c.ticks) << c.from.ToIso() << " + " << c.hours;
    EXPECT_EQ(last.Add(TimeSpan{std::numeric_limits<std::int64_t>::max()}).ticks, kMaxDateTicks);
    EXPECT_EQ(DateTime{}.Add(TimeSpan{std::numeric_limits<std::int64_t>::min()}).ticks, kMinDateTicks);
    EXPECT_EQ(lateEvening.AddHours(4).ToIso(), "9999-12-31T23:59:59");

    Clock c;
    c.UseSimulatedNow(lateEvening);
    c.AdvanceHours(1e6);
    EXPECT_EQ(c.Now().ticks, kMaxDateTicks) << "a clock moved past the end stops at it";
}

TEST(DateTime, SpanHoursAndMinutes) {
    // 3:59:30 is about 3.99 hours. The cast cuts it to 3, and Minutes gives the 59 left over
    // without rounding the 30 seconds up.
    const TimeSpan s{3 * kTicksPerHour + 59 * kTicksPerMinute + 30 * kTicksPerSecond};
    EXPECT_EQ(static_cast<int>(s.TotalHours()), 3);
    EXPECT_EQ(s.Minutes(), 59);
    const TimeSpan neg{-(1 * kTicksPerHour + 5 * kTicksPerMinute)};
    // About -1.08 hours; the cast cuts towards zero, giving -1 and not -2, and the minutes carry
    // the sign too.
    EXPECT_EQ(static_cast<int>(neg.TotalHours()), -1);
    EXPECT_EQ(neg.Minutes(), -5);
}

TEST(Clock, SimulatedNowMovesWithFramesAndAdvance) {
    Clock c;
    c.UseSimulatedNow(DateTime::FromCivil(2026, 1, 1, 10));
    c.BeginFrame(0.5f);
    c.BeginFrame(0.5f);
    c.AdvanceHours(4);
    // 10:00:00 plus two half-second frames plus four hours.
    EXPECT_EQ(c.Now().ToIso(), "2026-01-01T14:00:01");
    // AdvanceHours moves the calendar only; game time counts just the two frames.
    EXPECT_DOUBLE_EQ(c.Time(), 1.0);
    c.SetFixedDeltaTime(0.02f);
    c.SetInFixedStep(true);
    // The last frame lasted 0.5 s, so 0.02 shows that a fixed step reports its own delta.
    EXPECT_FLOAT_EQ(c.DeltaTime(), 0.02f);
}

// Messages carry bytes from files and parsers' errors; the sinks get them as well-formed UTF-8.
TEST(Log, LinesReachTheSinksAsWellFormedUtf8) {
    struct Case {
        std::string text, logged;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"осталось 3 часов", "осталось 3 часов"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xD0", "cut \xEF\xBF\xBD"},                            // a sequence cut short
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},  // '/' written in two bytes
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond \xF4\x90\x80\x80", "beyond \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"emoji \xF0\x9F\x8E\x81", "emoji \xF0\x9F\x8E\x81"},
    };
    Log log;
    auto* sink = static_cast<MemorySink*>(log.AddSink(std::make_unique<MemorySink>()));
    for (const Case& c : cases) log.Warning(c.text);
    ASSERT_EQ(sink->Lines().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(sink->Lines()[k].text, cases[k].logged) << k;
}
