#pragma once
// One value of the preferences store: a 32-bit integer, a 32-bit float or a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// In the order of the variant's alternatives.
enum class PreferenceType { Int, Float, String };

inline PreferenceType TypeOf(const PreferenceValue& value) {
    return static_cast<PreferenceType>(value.index());
}

// "int", "float" or "string": the names the preferences file and the run report use.
std::string_view ToString(PreferenceType type);

// Equal type and equal bits, so that -0 replaces 0 and a NaN is the same as itself.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b);

}  // namespace engine
