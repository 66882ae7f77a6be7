#pragma once
// The language the device reports, as a lower-case ISO 639 code ("en", "ru", "de", ...). In this order:
//   1. the host's --system-language, when given;
//   2. the POSIX locale variables as setlocale() reads them for messages: LC_ALL, then LC_MESSAGES, then
//      LANG; the first one set to a non-empty value decides, the others are not looked at;
//   3. SDL's first preferred locale: what Android, the browser, Windows and macOS report. It comes after
//      the POSIX variables because on Linux SDL reads LANG (then LANGUAGE) and never LC_ALL or
//      LC_MESSAGES, so asking it first would put LANG over LC_ALL;
//   4. "en".
// A source that decides but names no language (the "C" and "POSIX" locales, an empty option) gives "en",
// the language of those locales' messages; it does not fall through to the next source.
#include <string>

namespace engine {

struct HostSettings;

std::string SystemLanguage(const HostSettings& settings);
// "ru_RU.UTF-8" -> "ru"; "" for text that names no language ("C", "POSIX.UTF-8", "").
std::string LanguageCode(const std::string& locale);

}  // namespace engine
