/*
 * Converts the preferences map to JSON text and back. Encoding wraps each value in an object whose
 * single member names its type, and decoding uses that name to choose the converter, so 1 stored
 * as a float does not return as an integer. The converters check type and range themselves and
 * report through Fail, which adds the key. Decoding throws at the first bad entry, so a caller
 * gets the whole map or none of it.
 */
#include "engine/platform/PreferencesJson.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Utf8.h"

namespace engine {

using nlohmann::json;

namespace {

// The shortest decimal of `f` read as a double, when that double narrows back to `f`; else `f` widened, which
// always does. Either way the file reads back to the same bits.
json FloatToJson(float f) {
    // Handled before to_chars, whose text for these would not be a JSON number.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    // For 0.1f the text is "0.1", and the double 0.1 is written as 0.1. Widening the float
    // directly would put 0.10000000149011612 in the file.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

json ValueToJson(const PreferenceValue& value) {
    json field;
    if (const auto* i = std::get_if<std::int32_t>(&value)) field = *i;
    if (const auto* f = std::get_if<float>(&value)) field = FloatToJson(*f);
    if (const auto* s = std::get_if<std::string>(&value)) field = *s;
    // The inner pair starts with a string, so the library builds an object with one member, such
    // as {"int": 1}, and not an array.
    return json{{std::string(ToString(TypeOf(value))), std::move(field)}};
}

[[noreturn]] void Fail(std::string_view key, std::string_view problem) {
    throw PreferencesFormatError(fmt::format("the value of {} {}", QuotedForLog(key), problem));
}

std::int32_t IntFromJson(std::string_view key, const json& field) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // A number written with a fraction or exponent is parsed as floating point, so 1.0 is refused
    // here.
    if (!field.is_number_integer()) Fail(key, "is marked \"int\" but is not an integer");
    // The parser keeps non-negative integers as unsigned, and those are compared as unsigned. Read
    // as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (field.is_number_unsigned() ? field.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
                                   : field.get<std::int64_t>() < kMin || field.get<std::int64_t>() > kMax)
        Fail(key, "does not fit in 32 bits");
    return static_cast<std::int32_t>(field.get<std::int64_t>());
}

float FloatFromJson(std::string_view key, const json& field) {
    // Comparing a JSON number with a string is just false, so ordinary numbers fall through these
    // three lines.
    if (field == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (field == "inf") return std::numeric_limits<float>::infinity();
    if (field == "-inf") return -std::numeric_limits<float>::infinity();
    // Integers count as numbers too, so a hand-edited {"float": 3} is accepted as 3.0.
    if (!field.is_number()) Fail(key, "is marked \"float\" but is not a number");
    // Half a unit in the last place above the largest float: from there on a double rounds to infinity.
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    const double d = field.get<double>();
    // The negated form would refuse a NaN as well, since every comparison with NaN is false.
    if (!(std::abs(d) < limit)) Fail(key, "is too large for a float");
    return static_cast<float>(d);
}

std::string StringFromJson(std::string_view key, const json& field) {
    if (!field.is_string()) Fail(key, "is marked \"string\" but is not a string");
    return field.get<std::string>();
}

PreferenceValue ValueFromJson(std::string_view key, const json& entry) {
    // With exactly one member, begin() below is valid and the type is unambiguous.
    if (!entry.is_object() || entry.size() != 1)
        Fail(key, "is not an object with one member naming its type");
    const auto member = entry.begin();
    if (member.key() == "int") return IntFromJson(key, member.value());
    if (member.key() == "float") return FloatFromJson(key, member.value());
    if (member.key() == "string") return StringFromJson(key, member.value());
    Fail(key,
         fmt::format("has the type {}, not \"int\", \"float\" or \"string\"", QuotedForLog(member.key())));
}

}  // namespace

std::string EncodePreferences(const PreferenceMap& values) {
    json file = json::object();
    for (const auto& [key, value] : values) file[key] = ValueToJson(value);
    // Indents by two spaces and leaves non-ASCII text unescaped. The replace handler matters: with
    // the default one, a string that is not UTF-8 would throw and nothing could be saved.
    return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

PreferenceMap DecodePreferences(std::string_view text) {
    json file;
    try {
        file = json::parse(text);
    } catch (const json::exception& e) {  // parse errors, and numbers past a double's range (1e400)
        throw PreferencesFormatError(fmt::format("it is not JSON: {}", e.what()));
    }
    if (!file.is_object()) throw PreferencesFormatError("it is not a JSON object from key to value");
    PreferenceMap values;
    // The parser has already reduced repeated keys to one entry, so emplace never meets an
    // existing key.
    for (const auto& [key, entry] : file.items()) values.emplace(key, ValueFromJson(key, entry));
    return values;
}

}  // namespace engine
