// The device's language with no --system-language: what a player's desktop reports through its locale
// variables, in the order the C library reads them, and what SDL reports when none is set.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "engine/scene/HostSettings.h"

namespace engine {
namespace {

// Every variable the lookup may read: the POSIX three, GNU's LANGUAGE list (which SDL reads on Linux) and
// SDL's own override.
constexpr std::array<const char*, 5> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE",
                                                   "SDL_PREFERRED_LOCALES"};

// Sets the variables of one case (nullptr: unset) for its lifetime and puts back what was there.
class Environment {
public:
    explicit Environment(const std::array<const char*, 5>& values) {
        for (std::size_t k = 0; k < kVariables.size(); ++k) {
            if (const char* old = ::getenv(kVariables[k])) saved_[k] = old;
            Put(kVariables[k], values[k]);
        }
    }
    ~Environment() {
        for (std::size_t k = 0; k < kVariables.size(); ++k)
            Put(kVariables[k], saved_[k] ? saved_[k]->c_str() : nullptr);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Put(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::array<std::optional<std::string>, 5> saved_;
};

std::string Unset(const std::array<const char*, 5>& values) {
    const Environment environment(values);
    return SystemLanguage(HostSettings{});
}

TEST(SystemLanguage, ALocaleNamesItsLanguage) {
    struct Case {
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"ru", "ru"},          {"RU_ru", "ru"}, {"en_US", "en"},
        {"en_US.UTF-8", "en"}, {"uk_UA.UTF-8", "uk"}, {"de", "de"},    {"de_DE@euro", "de"},
        {"sr@latin", "sr"},    {"fil_PH", "fil"},     {"C", "en"},     {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"123", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unset({nullptr, nullptr, c.lang, nullptr, nullptr}), c.language) << "LANG=" << c.lang;
}

TEST(SystemLanguage, TheLocaleVariablesAreReadInThePosixOrder) {
    struct Case {
        const char* what;
        std::array<const char*, 5> env;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE, SDL_PREFERRED_LOCALES
        const char* language;
    };
    const Case cases[] = {
        {"nothing set", {nullptr, nullptr, nullptr, nullptr, nullptr}, "en"},
        {"LC_ALL over LANG", {"ru_RU.UTF-8", nullptr, "en_US.UTF-8", nullptr, nullptr}, "ru"},
        {"LC_ALL over LC_MESSAGES", {"de_DE.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", nullptr, nullptr}, "de"},
        {"LC_MESSAGES over LANG", {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", nullptr, nullptr}, "ru"},
        {"an empty variable is an unset one", {"", "", "ru_RU.UTF-8", nullptr, nullptr}, "ru"},
        {"the C locale of LC_ALL decides", {"C", nullptr, "ru_RU.UTF-8", nullptr, nullptr}, "en"},
        {"LANG over SDL's lookup", {nullptr, nullptr, "ru_RU.UTF-8", "de", "de"}, "ru"},
        {"a C LANG over LANGUAGE", {nullptr, nullptr, "C.UTF-8", "ru", nullptr}, "en"},
        {"no locale: SDL reads LANGUAGE", {nullptr, nullptr, nullptr, "ru:en", nullptr}, "ru"},
        {"no locale: SDL's override", {nullptr, nullptr, nullptr, nullptr, "de_DE,en"}, "de"},
        {"no locale: SDL names no language", {nullptr, nullptr, nullptr, "C", nullptr}, "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unset(c.env), c.language) << c.what;
}

TEST(SystemLanguage, TheHostsSettingComesBeforeTheDevice) {
    const Environment russian({"ru_RU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", "ru", "ru"});
    struct Case {
        const char* setting;
        const char* language;
    };
    const Case cases[] = {{"de", "de"}, {"EN-us", "en"}, {"uk_UA.UTF-8", "uk"}, {"", "en"}, {"C", "en"}};
    for (const Case& c : cases) {
        HostSettings settings;
        settings.systemLanguage = c.setting;
        EXPECT_EQ(SystemLanguage(settings), c.language) << "--system-language '" << c.setting << "'";
    }
}

}  // namespace
}  // namespace engine
