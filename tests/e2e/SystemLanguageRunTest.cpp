// The game's first start on a fresh profile takes the language of the desktop it runs on, as the
// executable finds it in its environment (no --system-language), and keeps it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunSwirlkit.h"

namespace {

TEST(SystemLanguageRun, AFirstStartSpeaksTheLanguageOfTheDesktopsLocale) {
    struct Case {
        const char* locale;  // the variables the run sees; every other locale variable is unset
        const char* language;
    };
    const Case cases[] = {
        {"LANG=ru_RU.UTF-8", "Russian"},
        {"LANG=de_DE.UTF-8", "English"},
        {"LC_ALL=ru_RU.UTF-8 LANG=en_US.UTF-8", "Russian"},
        {"LC_MESSAGES=ru_RU.UTF-8 LANG=en_US.UTF-8", "Russian"},
        {"LC_ALL=C LANG=ru_RU.UTF-8", "English"},
        {"LANGUAGE=ru", "Russian"},
    };
    const auto dir = e2e::TempDir("language");
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto profile = dir / ("profile" + std::to_string(run));
        const auto report = dir / ("report" + std::to_string(run++) + ".json");
        const auto r = e2e::RunSwirlkit(
            "--headless --scene Workshop --frames 1 --ads off --data-dir '" + profile.string() +
                "' --report '" + report.string() + "'",
            std::string("env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE -u SDL_PREFERRED_LOCALES ") +
                c.locale);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(e2e::ReadJson(report)["saves"]["plain"]["Language"]["value"], c.language);
    }
}

}  // namespace
