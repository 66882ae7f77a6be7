/*
 * Turns a saved value into display text by visiting the variant with one overload for each
 * alternative.
 */
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/Nrbf.h"

namespace engine {

namespace {

struct TextOf {
    std::string_view enumName;

    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    // Only the ticks reach the text, so dates that differ just in kind look the same.
    std::string operator()(const NrbfDateTime& date) const { return DateTime{date.ticks}.ToIso(); }
    std::string operator()(const NrbfEnum& value) const {
        // Without a name from the caller an enumeration shows its number.
        return enumName.empty() ? std::to_string(value.value) : std::string(enumName);
    }
};

}  // namespace

std::string ToString(const NrbfValue& value, std::string_view enumName) {
    return std::visit(TextOf{enumName}, value);
}

}  // namespace engine
