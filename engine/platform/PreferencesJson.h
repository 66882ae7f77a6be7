#pragma once
// The text of the preferences file: one JSON object from key to a one-member object that names the type,
//
//     { "Rated": { "int": 1 }, "music": { "float": 0.1 }, "player": { "string": "Ann" } }
//
// Floats are written in the shortest form that reads back to the same bits; NaN and the infinities, which
// JSON cannot hold as numbers, are the strings "nan", "inf" and "-inf". Keys and strings are UTF-8; a byte
// sequence that is not is written as U+FFFD.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceValue.h"

namespace engine {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The text is not a preferences file: not JSON, another shape or a value of the wrong type.
class PreferencesFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncodePreferences(const PreferenceMap& values);

// Throws PreferencesFormatError saying what is wrong and under which key.
PreferenceMap DecodePreferences(std::string_view text);

}  // namespace engine
