#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

using namespace engine;

namespace {

// Nested(2) gives "[[1]]", a text of depth 2.
std::string Nested(std::size_t levels, std::string_view inner = "1") {
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

std::string ParseMessage(std::string_view text) {
    try {
        ParseJsonText(text, "scenes/X.json");
    } catch (const JsonTextError& e) {
        return e.what();
    }
    return "(parsed)";
}

}  // namespace

TEST(JsonText, NestingDepthCountsBracketsOutsideStrings) {
    // In the third row the outer object is level 1, the array 2, the object in it 3 and the empty
    // one 4. In the last row the four closing brackets must not take the count below zero, or the
    // final opening one would not give 1.
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": {}}], "c": []})", 4},
        {R"("[[[{{")", 0},
        {R"(["\"[[", "\\", [2]])", 2},
        {"]]]][", 1},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(JsonNestingDepth(text), depth) << text;
}

TEST(JsonText, ParsingRefusesNestingPastTheLimitNamingTheFile) {
    // Exactly the limit still parses; the next check adds one level and is refused.
    EXPECT_EQ(ParseJsonText(Nested(kJsonDepthLimit), "x"), nlohmann::json::parse(Nested(kJsonDepthLimit)));
    const std::string refused = "scenes/X.json: arrays and objects nested deeper than 256 levels, the limit";
    EXPECT_EQ(ParseMessage(Nested(kJsonDepthLimit + 1)), refused);
    EXPECT_EQ(ParseMessage(Nested(100000)), refused);
}

TEST(JsonText, AMalformedTextIsRefusedWithAShortMessage) {
    // A string that never closes, a number beyond the range of a double, and a number of about a
    // million digits.
    const std::string texts[] = {"[\"" + std::string(1 << 20, 'a'), "[1e400]",
                                 "[-" + std::string(1 << 20, '9') + "]"};
    for (const std::string& text : texts) {
        const std::string message = ParseMessage(text);
        EXPECT_EQ(message.rfind("scenes/X.json: malformed JSON", 0), 0u) << message;
        // Two of the texts are over 1 MiB, so this fails if a message quotes its input in full.
        EXPECT_LT(message.size(), 300u);
    }
}

TEST(JsonText, APreviewShowsTheStartOfAnyValue) {
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(1);
    // Long previews stop after 60 characters and then add "...": the opening quote and 59 letters,
    // or a brace, a quote and 58 letters.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json::parse(R"({"a": [1, 2.5, true, null], "b": "c"})"),
         R"({"a":[1,2.5,true,null],"b":"c"})"},
        {nlohmann::json::array(), "[]"},
        {nlohmann::json(std::string(1 << 20, 'z')), "\"" + std::string(59, 'z') + "..."},
        {nlohmann::json{{std::string(500, 'k'), 1}}, "{\"" + std::string(58, 'k') + "..."},
        {wide, "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1..."},
    };
    for (const auto& [value, preview] : cases) EXPECT_EQ(JsonPreview(value), preview);
}

TEST(JsonText, APreviewOfAValueNestedDeeperThanTheStackWouldHoldIsCut) {
    // Parsed, never copied: a copy of it would recurse 100000 levels deep.
    const auto deep = nlohmann::json::parse(Nested(100000));
    EXPECT_EQ(JsonPreview(deep), std::string(60, '[') + "...");
}

TEST(JsonText, CuttingKeepsWholeCharacters) {
    EXPECT_EQ(CutText("abc", 3), "abc");
    // The text has 4 bytes. A cut at 3 would fall inside the last letter, so it moves back to 2.
    EXPECT_EQ(CutText("ab\xD0\xB6", 3), "ab...");  // a two-byte letter is not split
}
