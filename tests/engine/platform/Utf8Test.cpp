#include <gtest/gtest.h>

#include "engine/platform/Utf8.h"

namespace engine {
namespace {

struct Utf8Case {
    std::string_view text;
    bool valid;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, TellsWellFormedText) {
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Test,
                         testing::Values(Utf8Case{"", true}, Utf8Case{"plain", true},
                                         Utf8Case{"\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", true},  // Игра
                                         Utf8Case{"\xE2\x82\xAC", true},                      // U+20AC
                                         Utf8Case{"\xF0\x9F\x8E\xA8", true},                  // U+1F3A8
                                         Utf8Case{"\xF4\x8F\xBF\xBF", true},                  // U+10FFFF
                                         Utf8Case{"\xC0\xAF", false},                         // overlong '/'
                                         Utf8Case{"\xE0\x80\xAF", false},                     // overlong '/'
                                         Utf8Case{"\xED\xA0\x80", false},                     // a surrogate
                                         Utf8Case{"\xF4\x90\x80\x80", false},  // above U+10FFFF
                                         Utf8Case{"\xE2\x82", false},          // cut short
                                         Utf8Case{"\x80", false},              // a lone continuation
                                         Utf8Case{"\xFF", false}));

TEST(QuotedForLogTest, EscapesWhatALogLineCannotShow) {
    EXPECT_EQ(QuotedForLog("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(QuotedForLog(std::string_view("a\0\n\x7F", 4)), "\"a\\x00\\x0A\\x7F\"");
    EXPECT_EQ(QuotedForLog("\xD0\x98"), "\"\xD0\x98\"");
    EXPECT_EQ(QuotedForLog("\xD0"), "\"\\xD0\"");
}

}  // namespace
}  // namespace engine
