/*
 * Checks the UTF-8 and UTF-16 helpers against hand-written byte sequences. One table feeds the
 * validity check. A second is converted in both directions, so each row tests two functions
 * against each other's input. The remaining tests cover refusal, where malformed input must give
 * nullopt, and log quoting, where malformed bytes are escaped instead of refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/Utf8.h"

namespace engine {
namespace {

struct Utf8Case {
    // Built from a literal, the view ends at the first zero byte, so a case holding one would need
    // an explicit length.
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

TEST(Utf16Test, ConvertsEveryPlaneBothWays) {
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"", u""},
        {"Score", u"Score"},
        {"\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", u"\u0418\u0433\u0440\u0430"},  // Игра
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xA8", u"\xD83C\xDFA8"},  // U+1F3A8, a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF
    };
    for (const auto& [utf8, utf16] : cases) {
        // Both conversions return an optional, so the empty row must give a present, empty string
        // and not nullopt.
        EXPECT_EQ(Utf8ToUtf16(utf8), std::u16string(utf16)) << utf8;
        EXPECT_EQ(Utf16ToUtf8(utf16), std::string(utf8)) << utf8;
    }
}

TEST(Utf16Test, RefusesWhatIsNotText) {
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), std::nullopt);
    EXPECT_EQ(Utf8ToUtf16("a\xE2\x82"), std::nullopt);
    // In turn: a lone high surrogate, a lone low one, two highs, and a pair in the wrong order.
    for (const std::u16string_view units : {u"\xD800", u"a\xDC00", u"\xD800\xD800", u"\xDFFF\xD800"})
        EXPECT_EQ(Utf16ToUtf8(units), std::nullopt);
}

TEST(QuotedForLogTest, EscapesWhatALogLineCannotShow) {
    EXPECT_EQ(QuotedForLog("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The explicit length 4 keeps the zero byte and what follows it; a plain literal would stop
    // after "a".
    EXPECT_EQ(QuotedForLog(std::string_view("a\0\n\x7F", 4)), "\"a\\x00\\x0A\\x7F\"");
    EXPECT_EQ(QuotedForLog("\xD0\x98"), "\"\xD0\x98\"");
    // The same lead byte passes unescaped above, where its continuation byte follows it.
    EXPECT_EQ(QuotedForLog("\xD0"), "\"\\xD0\"");
}

}  // namespace
}  // namespace engine
