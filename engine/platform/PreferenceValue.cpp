/*
 * Names the type of a preference value and compares two values, treating floats by their bits.
 */
#include "engine/platform/PreferenceValue.h"

#include <bit>

namespace engine {

std::string_view ToString(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "int";
        case PreferenceType::Float:
            return "float";
        case PreferenceType::String:
            return "string";
    }
    return "int";
}

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Equal indexes also guarantee that std::get<float>(b) below can't throw.
    if (a.index() != b.index()) return false;
    // Operator == would call 0 and -0 equal and a NaN different from itself.
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace engine
