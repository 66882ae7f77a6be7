#pragma once
// The language the device reports, as a lower-case two-letter code ("en", "ru", "de", ...): the host's
// --system-language when given, else SDL's first preferred locale, else LANG (or LC_ALL, LC_MESSAGES),
// else "en".
#include <string>

namespace engine {

struct HostSettings;

std::string SystemLanguage(const HostSettings& settings);
// "ru_RU.UTF-8" -> "ru"; "" for text that names no language.
std::string LanguageCode(const std::string& locale);

}  // namespace engine
