// The reader takes exactly the shapes in use; everything else is an NrbfError at the byte where it goes
// wrong.
#include <gtest/gtest.h>

#include "engine/platform/Nrbf.h"
#include "tests/engine/platform/NrbfBytes.h"

namespace engine {
namespace {

using test::NrbfBytes;

// The one enumeration class these tests accept; a class with another name has to be refused.
const NrbfReadOptions kOptions{{"Settings+Languages"}};

// The value record starts after the 17 bytes of the header; the class name's length byte is at 22.
constexpr std::size_t kValueRecord = 17;
// 17 + 1 byte of record type + 4 bytes of object id = 22. When the data opens with a library
// record, the library name's length byte stands here instead.
constexpr std::size_t kClassName = 22;
// With the library "Assembly-CSharp", the enumeration's class name starts at 43.
constexpr std::size_t kEnumClassName = 43;

// Stops after the class name, so that a case can go wrong at the member count or anywhere later.
NrbfBytes SystemClass(std::string_view className) {
    return NrbfBytes().Header().Hex("04 01000000").Str(className);
}

// Stops before the type bytes. "System.Int32" fills bytes 23 to 34, the member count 35 to 38 and
// "m_value" with its length 39 to 46, so the binary type is at 47, the primitive type at 48, the
// value at 49 and the message end at 53.
NrbfBytes Int32Class() {
    return SystemClass("System.Int32").Hex("01000000").Str("m_value");
}

NrbfBytes EnumLibrary(std::string_view library) {
    return NrbfBytes().Header().Hex("0C 02000000").Str(library);
}

// Also stops before the type bytes. The class name's length is at 43 and its 18 letters end at 61;
// the count takes 62 to 65 and "value__" with its length 66 to 73. That puts the binary type at 74
// and the library id of the class at 76.
NrbfBytes EnumClass(std::string_view className) {
    return EnumLibrary("Assembly-CSharp").Hex("05 01000000").Str(className).Hex("01000000").Str("value__");
}

// The offset is where the refused field starts, not where reading stopped: a wrong class name is
// reported at its length byte.
struct DamagedCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
    std::string message;  // a part of the error's text
};

// Each case breaks one rule and keeps what comes before it valid, so the first error met is the
// one under test. NegativeTicks, for example, gives dateData the low 62 bits of -1, which agree
// with the ticks, so only the sign is wrong. A changed name or field shifts the offsets after it,
// and these must then be counted again.
std::vector<DamagedCase> DamagedCases() {
    // String lengths carry seven bits a byte, lowest first, and the top bit says that another byte
    // follows. 8108 is 1 + 8 * 128 = 1025, one over the limit; FFFFFFFF07 is 2147483647; 8C00 is
    // 12, the true length of "System.Int32", but spelled in two bytes where 0C would do.
    return {
        {"Empty", NrbfBytes(), 0, "ends"},
        {"NotAHeader", NrbfBytes().Hex("05 01000000 FFFFFFFF 01000000 00000000"), 0, "serialization header"},
        {"OtherRootId", NrbfBytes().Hex("00 02000000 FFFFFFFF 01000000 00000000"), 1, "root id is 2"},
        {"OtherHeaderId", NrbfBytes().Hex("00 01000000 00000000 01000000 00000000"), 5, "header id is 0"},
        {"OtherVersion", NrbfBytes().Hex("00 01000000 FFFFFFFF 02000000 00000000"), 9, "major version"},
        {"OnlyTheHeader", NrbfBytes().Header().Hex("0B"), kValueRecord, "record type is 11"},
        {"BoxedString", NrbfBytes().Header().Hex("06 01000000").Str("System.String").Hex("0B"), kValueRecord,
         "record type is 6"},
        {"ClassWithoutTypes", NrbfBytes().Header().Hex("03 01000000").Str("System.Int32").Hex("0B"),
         kValueRecord, "record type is 3"},
        {"OtherSystemClass",
         SystemClass("System.Int64").Hex("01000000").Str("m_value").Hex("00 09 0500000000000000 0B"),
         kClassName, "\"System.Int64\" is not"},
        {"SystemString", SystemClass("System.String").Hex("01000000").Str("m_value").Hex("00 08 05000000 0B"),
         kClassName, "\"System.String\""},
        {"ObjectIdTwo", NrbfBytes().Header().Hex("04 02000000").Str("System.Int32"), 18, "object id is 2"},
        {"TwoMembers", SystemClass("System.Int32").Hex("02000000"), 35, "member count"},
        {"OtherMemberName",
         SystemClass("System.Int32").Hex("01000000").Str("m_valuf").Hex("00 08 05000000 0B"), 39,
         "\"m_valuf\""},
        {"StringMember", Int32Class().Hex("01 08 05000000 0B"), 47, "binary type"},
        {"Int64Member", Int32Class().Hex("00 09 0500000000000000 0B"), 48, "primitive type of m_value is 9"},
        {"TruthValueTwo", SystemClass("System.Boolean").Hex("01000000").Str("m_value").Hex("00 01 02 0B"), 51,
         "0 or 1"},
        {"NegativeTicks",
         SystemClass("System.DateTime")
             .Hex("02000000")
             .Str("ticks")
             .Str("dateData")
             .Hex("00 00 09 10")
             .Hex("FFFFFFFFFFFFFFFF FFFFFFFFFFFFFF3F 0B"),
         61, "-1 ticks"},
        {"DateDataOfOtherTicks",
         SystemClass("System.DateTime")
             .Hex("02000000")
             .Str("ticks")
             .Str("dateData")
             .Hex("00 00 09 10")
             .Hex("0100000000000000 0200000000000080 0B"),
         69, "dateData"},
        {"NoMessageEnd", Int32Class().Hex("00 08 05000000 0C"), 53, "message end"},
        {"TrailingByte", Int32Class().Hex("00 08 05000000 0B 00"), 54, "1 bytes follow"},
        {"SecondHeader", Int32Class().Hex("00 08 05000000 0B").Header(), 54, "17 bytes follow"},
        {"AbsurdStringLength", NrbfBytes().Header().Hex("04 01000000 FFFFFFFF07"), kClassName,
         "over the limit"},
        {"JustOverTheLimit", NrbfBytes().Header().Hex("04 01000000 8108"), kClassName, "1025 bytes long"},
        {"LengthOverFiveBytes", NrbfBytes().Header().Hex("04 01000000 FFFFFFFFFF01"), kClassName,
         "runs over"},
        {"LengthNotShortest", NrbfBytes().Header().Hex("04 01000000 8C00").Raw("System.Int32"), kClassName,
         "shortest form"},
        {"InvalidUtf8", SystemClass("System.Int3\xC0"), kClassName, "UTF-8"},
        {"UnacceptedEnumClass", EnumClass("Settings+Other").Hex("00 08 02000000 01000000 0B"), kEnumClassName,
         "\"Settings+Other\" is not an enumeration"},
        {"GameClass",
         EnumLibrary("Assembly-CSharp")
             .Hex("05 01000000")
             .Str("PlayerData")
             .Hex("01000000")
             .Str("coins")
             .Hex("00 08 02000000 96000000 0B"),
         kEnumClassName, "\"PlayerData\""},
        {"LibraryIdOfTheObject", NrbfBytes().Header().Hex("0C 01000000").Str("Lib"), 18, "library id is 1"},
        {"ClassInOtherLibrary", EnumClass("Settings+Languages").Hex("00 08 03000000 01000000 0B"), 76,
         "library id of the class is 3"},
        {"EnumWithStringMember", EnumClass("Settings+Languages").Hex("01 08 02000000 01000000 0B"), 74,
         "binary type"},
        {"EnumOfSystemClassRecord",
         SystemClass("Settings+Languages").Hex("01000000").Str("value__").Hex("00 08 01000000 0B"),
         kClassName, "is not System.Int32"},
    };
}

class NrbfDamagedTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(NrbfDamagedTest, IsRefusedAtTheByteWhereItGoesWrong) {
    try {
        const NrbfValue value = NrbfRead(GetParam().bytes, kOptions);
        ADD_FAILURE() << "read " << ToString(value);
    } catch (const NrbfError& e) {
        // This is the exact check of the position. The search for "at byte 5" below would also
        // match "at byte 53", so it only shows that the text names the place.
        EXPECT_EQ(e.Offset(), GetParam().offset) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at byte " + std::to_string(GetParam().offset)),
                  std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, NrbfDamagedTest, testing::ValuesIn(DamagedCases()),
                         [](const auto& test) { return test.param.name; });

// Acceptance goes by the class name alone. The library name is handed back as it was read, so the
// expected value holds the long name and not the one the writer uses.
TEST(NrbfReadTest, TakesAnEnumerationWrittenUnderAnotherLibraryName) {
    const std::string phone = "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    const std::vector<std::uint8_t> bytes = EnumLibrary(phone)
                                                .Hex("05 01000000")
                                                .Str("Settings+Languages")
                                                .Hex("01000000")
                                                .Str("value__")
                                                .Hex("00 08 02000000 01000000 0B");
    EXPECT_EQ(NrbfRead(bytes, kOptions), (NrbfValue{NrbfEnum{"Settings+Languages", phone, 1}}));
}

// The id 7 appears in the library record and again after the type bytes. What counts is that the
// two agree, not that the id is the writer's usual 2.
TEST(NrbfReadTest, TakesAnyPositiveLibraryIdTheClassRefersTo) {
    const std::vector<std::uint8_t> bytes = NrbfBytes()
                                                .Header()
                                                .Hex("0C 07000000")
                                                .Str("Lib")
                                                .Hex("05 01000000")
                                                .Str("Settings+Languages")
                                                .Hex("01000000")
                                                .Str("value__")
                                                .Hex("00 08 07000000 00000000 0B");
    EXPECT_EQ(NrbfRead(bytes, kOptions), (NrbfValue{NrbfEnum{"Settings+Languages", "Lib", 0}}));
}

// The bytes come from the writer and are well formed, so the empty list of accepted classes is the
// only ground for refusal.
TEST(NrbfReadTest, RefusesEveryEnumerationWhenNoneIsAccepted) {
    const auto bytes = NrbfWrite(NrbfEnum{"Settings+Languages", "Lib", 0});
    EXPECT_THROW(NrbfRead(bytes, {}), NrbfError);
}

}  // namespace
}  // namespace engine
