// Every value shape in use, written byte for byte as BinaryFormatter writes it, and read back.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Nrbf.h"
#include "tests/engine/platform/NrbfBytes.h"

namespace engine {
namespace {

using test::NrbfBytes;

constexpr std::string_view kLanguages = "Settings+Languages";

// Builds a whole stream for a boxed integer: header, class record 04 with object id 1, one member,
// then type bytes 00 (primitive) and 08 (Int32), the value and the end record 0B. valueHex is
// little endian, so 5 is passed as 05000000.
NrbfBytes Int32Bytes(std::string_view valueHex) {
    return NrbfBytes()
        .Header()
        .Hex("04 01000000")
        .Str("System.Int32")
        .Hex("01000000")
        .Str("m_value")
        .Hex("00 08")
        .Hex(valueHex)
        .Hex("0B");
}

NrbfBytes BooleanBytes(std::string_view valueHex) {
    return NrbfBytes()
        .Header()
        .Hex("04 01000000")
        .Str("System.Boolean")
        .Hex("01000000")
        .Str("m_value")
        .Hex("00 01")
        .Hex(valueHex)
        .Hex("0B");
}

// An enumeration lives in a library, so record 0C declares library id 2 first and the class record
// is 05 instead of 04. The id stands again after the type bytes 00 08 and has to match the
// declared one.
NrbfBytes EnumBytes(std::string_view valueHex) {
    return NrbfBytes()
        .Header()
        .Hex("0C 02000000")
        .Str(kNrbfGameAssemblyLibrary)
        .Hex("05 01000000")
        .Str(kLanguages)
        .Hex("01000000")
        .Str("value__")
        .Hex("00 08 02000000")
        .Hex(valueHex)
        .Hex("0B");
}

// 2024-03-15 14:30:00 local time.
constexpr std::int64_t kMarch15Ticks = 638461098000000000;

// The ticks are stored twice: plain as Int64 (type 09) and as UInt64 (type 10) with the kind in
// the top two bits. Only the last byte differs: 08 | 80 = 88 sets those bits to binary 10, which
// is Local.
NrbfBytes DateTimeBytes() {
    return NrbfBytes()
        .Header()
        .Hex("04 01000000")
        .Str("System.DateTime")
        .Hex("02000000")
        .Str("ticks")
        .Str("dateData")
        .Hex("00 00 09 10")
        .Hex("00 24 32 65 FC 44 DC 08")
        .Hex("00 24 32 65 FC 44 DC 88")
        .Hex("0B");
}

NrbfEnum Language(std::int32_t value) {
    return {std::string(kLanguages), std::string(kNrbfGameAssemblyLibrary), value};
}

// The name becomes the test's suffix in gtest, so it must be unique and made of letters and
// digits.
struct GoldenCase {
    std::string name;
    NrbfValue value;
    std::vector<std::uint8_t> bytes;
};

std::vector<GoldenCase> GoldenCases() {
    return {
        {"Int32Zero", std::int32_t{0}, Int32Bytes("00000000")},
        {"Int32Five", std::int32_t{5}, Int32Bytes("05000000")},
        {"Int32MinusOne", std::int32_t{-1}, Int32Bytes("FFFFFFFF")},
        {"Int32Max", std::numeric_limits<std::int32_t>::max(), Int32Bytes("FFFFFF7F")},
        {"Int32Min", std::numeric_limits<std::int32_t>::min(), Int32Bytes("00000080")},
        {"BooleanTrue", true, BooleanBytes("01")},
        {"BooleanFalse", false, BooleanBytes("00")},
        {"LocalDateTime", NrbfDateTime{kMarch15Ticks, NrbfDateKind::Local}, DateTimeBytes()},
        {"EnumZero", Language(0), EnumBytes("00000000")},
        {"EnumOne", Language(1), EnumBytes("01000000")},
    };
}

class NrbfGoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(NrbfGoldenTest, WritesTheBytesBinaryFormatterWrites) {
    EXPECT_EQ(NrbfWrite(GetParam().value), GetParam().bytes);
}

TEST_P(NrbfGoldenTest, ReadsTheValueBack) {
    EXPECT_EQ(NrbfRead(GetParam().bytes, {{std::string(kLanguages)}}), GetParam().value);
}

// Tries each proper prefix, from no bytes to all but the last. Losing just the closing 0B must
// fail too, although the value itself is then complete.
TEST_P(NrbfGoldenTest, RefusesTheDataCutAtAnyByte) {
    const auto& bytes = GetParam().bytes;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        try {
            NrbfRead(std::span(bytes).first(size), {{std::string(kLanguages)}});
            ADD_FAILURE() << "read a value from the first " << size << " bytes";
        } catch (const NrbfError& e) {
            // The error may point at the start of the field that was cut, but not past the end of
            // the data.
            EXPECT_LE(e.Offset(), size) << e.what();
            EXPECT_NE(std::string(e.what()).find("ends"), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NrbfGoldenTest, testing::ValuesIn(GoldenCases()),
                         [](const auto& test) { return test.param.name; });

// Local is covered by the golden cases; these are the other values of the two kind bits.
TEST(NrbfDateTimeTest, UtcAndUnspecifiedKindsRoundTrip) {
    for (const auto kind : {NrbfDateKind::Unspecified, NrbfDateKind::Utc, NrbfDateKind::LocalAmbiguousDst}) {
        const NrbfValue date = NrbfDateTime{kMarch15Ticks, kind};
        EXPECT_EQ(NrbfRead(NrbfWrite(date), {}), date);
    }
}

// One case for each limit: ticks below zero, ticks above the maximum, an empty class name, a name
// one byte too long, and a byte that cannot occur in UTF-8.
TEST(NrbfWriteTest, RefusesWhatTheReaderCouldNotTakeBack) {
    EXPECT_THROW(NrbfWrite(NrbfDateTime{-1, NrbfDateKind::Local}), NrbfError);
    EXPECT_THROW(NrbfWrite(NrbfDateTime{kNrbfMaxDateTicks + 1, NrbfDateKind::Local}), NrbfError);
    EXPECT_THROW(NrbfWrite(NrbfEnum{"", std::string(kNrbfGameAssemblyLibrary), 0}), NrbfError);
    EXPECT_THROW(NrbfWrite(NrbfEnum{std::string(kNrbfMaxStringBytes + 1, 'E'), "Lib", 0}), NrbfError);
    EXPECT_THROW(NrbfWrite(NrbfEnum{"Bad\xFF", "Lib", 0}), NrbfError);
}

TEST(NrbfWriteTest, LongNamesTakeAMultiByteLength) {
    // The class name is exactly at the length limit, so this also shows that the limit itself is
    // allowed. The library name comes first in the stream, which puts its length right after the
    // 17 header bytes, the record type and the four-byte id.
    const NrbfValue value = NrbfEnum{std::string(kNrbfMaxStringBytes, 'E'), std::string(200, 'L'), 7};
    const auto bytes = NrbfWrite(value);
    EXPECT_EQ(bytes[17 + 5], 0xC8);  // 200 = 0x48 | 0x80, then 0x01
    EXPECT_EQ(bytes[17 + 6], 0x01);
    EXPECT_EQ(NrbfRead(bytes, {{std::string(kNrbfMaxStringBytes, 'E')}}), value);
}

TEST(NrbfTextTest, PrintsValuesAsTheLogShowsThem) {
    EXPECT_EQ(ToString(std::int32_t{5}), "5");
    EXPECT_EQ(ToString(std::int32_t{-12}), "-12");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
    EXPECT_EQ(ToString(NrbfDateTime{kMarch15Ticks, NrbfDateKind::Local}), "2024-03-15T14:30:00");
    // Without a name an enumeration prints as its number.
    EXPECT_EQ(ToString(Language(1)), "1");
    EXPECT_EQ(ToString(Language(1), "Russian"), "Russian");
}

}  // namespace
}  // namespace engine
