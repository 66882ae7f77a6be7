#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/scene/HostSettings.h"

namespace engine {

namespace {

std::string OrEnglish(std::string code) {
    return code.empty() ? "en" : code;
}

std::optional<std::string> FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return OrEnglish(LanguageCode(v));
    return std::nullopt;
}

std::string FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string code = locales[0].language ? LanguageCode(locales[0].language) : std::string();
    SDL_free(locales);
    return code;
}

}  // namespace

std::string LanguageCode(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" are locale names without a language; the empty result lets SystemLanguage
    // move on to its next source.
    return code == "c" || code == "posix" ? std::string() : code;
}

std::string SystemLanguage(const HostSettings& settings) {
    if (settings.systemLanguage) return OrEnglish(LanguageCode(*settings.systemLanguage));
    if (std::optional<std::string> env = FromEnvironment()) return *env;
    return OrEnglish(FromSdl());
}

}  // namespace engine
