// Opening a web address: what reaches the desktop's opener in a window, and what never does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"

namespace engine {
namespace {

struct Opened {
    explicit Opened(bool headless, std::string problem = "")
        : browser(log, headless, [this, problem](const std::string& url) {
              handed.push_back(url);
              return problem;
          }) {
        sink = static_cast<MemorySink*>(log.AddSink(std::make_unique<MemorySink>()));
    }
    Log log;
    MemorySink* sink = nullptr;
    std::vector<std::string> handed;  // what the desktop was asked to open
    WebBrowser browser;
};

TEST(WebBrowser, OnlyWebAddressesReachTheDesktopAndOnlyInAWindow) {
    struct Case {
        const char* url;
        bool headless;
        bool handed;
    };
    const Case cases[] = {
        {"https://example.org/swirlkit", false, true},
        {"http://example.org/swirlkit", false, true},
        {"https://example.org/swirlkit", true, false},
        {"file:///etc/passwd", false, false},
        {"/usr/bin/xterm", false, false},
        {"javascript:alert(1)", false, false},
        {" https://example.org", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.headless ? ", headless" : ", in a window"));
        Opened o(c.headless);
        o.browser.OpenUrl(c.url);
        EXPECT_EQ(o.handed, c.handed ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        const bool web = std::string(c.url).rfind("http", 0) == 0;
        EXPECT_EQ(o.browser.Opened(), web ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(o.sink->Contains(LogLevel::Warning, "only http and https addresses are opened"), !web);
        EXPECT_EQ(o.sink->Contains(LogLevel::Info, std::string("would open ") + c.url), web && c.headless);
    }
}

TEST(WebBrowser, ADesktopThatCannotOpenTheAddressIsAWarningNamingIt) {
    Opened o(false, "no browser found");
    o.browser.OpenUrl("https://example.org/swirlkit");
    EXPECT_EQ(o.handed, std::vector<std::string>{"https://example.org/swirlkit"});
    EXPECT_TRUE(
        o.sink->Contains(LogLevel::Warning, "could not open https://example.org/swirlkit: no browser found"));

    Opened fine(false);
    fine.browser.OpenUrl("https://example.org/swirlkit");
    EXPECT_TRUE(fine.sink->Lines().empty());
}

}  // namespace
}  // namespace engine
