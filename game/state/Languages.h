#pragma once
// The game's languages; saved as the enumeration "Settings+Languages".
#include <cstdint>

enum class Languages : std::int32_t { English = 0, Russian = 1 };

inline constexpr const char* kLanguagesClassName = "Settings+Languages";
const char* LanguageName(Languages l);  // "English", "Russian", or "Unknown"
