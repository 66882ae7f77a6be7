/*
 * Tries the sources in order and takes the first non-empty code; each one goes through
 * LanguageCode, which cuts the text at the first character that is not a letter.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/scene/HostSettings.h"

namespace engine {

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

static std::string FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    // The code is copied into a string here because the list is freed on the next line.
    std::string code = locales[0].language ? LanguageCode(locales[0].language) : std::string();
    SDL_free(locales);
    return code;
}

static std::string FromEnvironment() {
    // LC_ALL comes first because it overrides the other two.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            if (std::string code = LanguageCode(v); !code.empty()) return code;
    return {};
}

std::string SystemLanguage(const HostSettings& settings) {
    if (settings.systemLanguage) return LanguageCode(*settings.systemLanguage);
    if (std::string sdl = FromSdl(); !sdl.empty()) return sdl;
    if (std::string env = FromEnvironment(); !env.empty()) return env;
    return "en";
}

}  // namespace engine
