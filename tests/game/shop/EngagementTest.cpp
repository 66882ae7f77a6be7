// The rate button's rhythm, the no-network message, the free-box reminder, rating and the review flow.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Notifications.h"
#include "engine/platform/Reviews.h"
#include "engine/platform/WebBrowser.h"
#include "game/shop/GooglePlayService.h"
#include "game/shop/MyNotificationManager.h"
#include "game/shop/Notification.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

TEST(Engagement, TheRateButtonStaysEveryThirdTimeUntilThePlayerRated) {
    struct Case {
        const char* what;
        int before;  // stored "OrderCount"; 0: none, -1: an unreadable file
        bool rated;
        int after;
        bool stays;
    };
    // The stored count goes up by one first, and the button stays if the new count divides by
    // three and the player has not rated: 2 becomes 3 and stays, 3 becomes 4 and goes. A rated
    // player's count still rises from 5 to 6. An unreadable count starts over and gives 1.
    const Case cases[] = {{"first ever", 0, false, 1, false},      {"third", 2, false, 3, true},
                          {"fourth", 3, false, 4, false},          {"sixth", 5, false, 6, true},
                          {"sixth, but rated", 5, true, 6, false}, {"unreadable count", -1, false, 1, false}};
    for (const Case& c : cases) {
        GameHost h;
        if (c.before > 0) h.Plain().SaveObject("OrderCount", c.before);
        if (c.before < 0) {
            // An ofstream does not create missing directories. Without this step the write would
            // fail silently, and the case would merely repeat the first-ever one.
            std::filesystem::create_directories(h.dataDir);
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the scene loads and reads it.
            std::ofstream(h.dataDir / "OrderCount.dat") << "not a count";
        }
        if (c.rated) h.Prefs().SetInt("Rated", 1);
        h.host.LoadSceneJson(R"({"objects": [{"name": "Rate", "components": [{"type": "RateButton"}]}]})");
        h.host.Step();
        EXPECT_EQ(h.Plain().LoadObject<int>("OrderCount"), c.after) << c.what;
        EXPECT_EQ(h.host.scene().Find("Rate") != nullptr, c.stays) << c.what;
    }
}

TEST(Engagement, TheNoNetworkMessageDecidesOnceAtItsCreation) {
    struct Case {
        bool network, tutorialDone;
        bool messageShown, phoneKept;
    };
    // Being offline decides whether the message shows. The phone is removed in the one case that
    // is offline with the tutorial unfinished; online, the message is hidden but the phone stays.
    const Case cases[] = {{false, true, true, true}, {false, false, true, false}, {true, true, false, true}};
    for (const Case& c : cases) {
        GameHost h;
        h.host.services().settings.networkReachable = c.network;
        if (c.tutorialDone) h.Prefs().SetInt("Tutorial0", 1);
        h.host.LoadSceneJson(R"({"objects": [{"name": "Message", "components": [{"type": "PhoneMessage",
            "fields": {"phone": {"ref": "Message/Phone"}}}], "children": [{"name": "Phone"}]}]})");
        h.host.Step();
        EXPECT_EQ(h.host.Object("Message").ActiveSelf(), c.messageShown) << c.network << c.tutorialDone;
        EXPECT_EQ(h.host.scene().FindPath("Message/Phone") != nullptr, c.phoneKept)
            << c.network << c.tutorialDone;
        // The network state is flipped after the first frame. A message that checked it again each
        // frame would change its visibility here.
        h.host.services().settings.networkReachable = !c.network;  // later changes change nothing
        h.host.Step();
        EXPECT_EQ(h.host.Object("Message").ActiveSelf(), c.messageShown);
    }
}

TEST(Engagement, TheReminderSpeaksTheDevicesLanguageAndFiresHoursLater) {
    struct Case {
        const char* device;
        const char* title;
        const char* text;
    };
    // A device language other than the two with texts still gets a reminder scheduled, with an
    // empty title and text, as the "de" row shows.
    const Case cases[] = {{"ru", "Свирлкит", "Бесплатный подарок уже доступен!"},
                          {"en", "Swirlkit", "Your free toy is here!"},
                          {"de", "", ""}};
    for (const Case& c : cases) {
        GameHost h(c.device);
        h.host.LoadSceneJson(
            R"({"objects": [{"name": "Settings", "components": [{"type": "MyNotificationManager"}]}]})");
        h.host.Step();
        auto& service = h.host.services().Get<engine::Notifications>();
        // The channel exists after the first frame, before any reminder is requested. ASSERT stops
        // the test here, since reading element 0 of an empty list would be undefined.
        ASSERT_EQ(service.Channels().size(), 1u);
        EXPECT_EQ(service.Channels()[0].id, "channel_id");
        EXPECT_EQ(service.Channels()[0].name, "Default Channel");
        EXPECT_EQ(service.Channels()[0].importance, 4);
        // Read before scheduling, so that the difference to the fire time is the requested delay.
        // The tolerance of 1e-6 hours is 3.6 milliseconds.
        const engine::DateTime now = h.host.services().clock.Now();
        h.host.Get<MyNotificationManager>("Settings").SetNotificationShedule(4);
        ASSERT_EQ(service.Scheduled().size(), 1u);
        const auto& n = service.Scheduled()[0];
        EXPECT_EQ(n.title, c.title) << c.device;
        EXPECT_EQ(n.text, c.text) << c.device;
        EXPECT_EQ(n.channel, "channel_id");
        EXPECT_EQ(n.smallIcon, "icon_1");
        EXPECT_EQ(n.largeIcon, "icon_0");
        EXPECT_NEAR((n.fireTime - now).TotalHours(), 4.0, 1e-6);
    }
}

// A desktop build has no app store: the game's own page opens, and only a web address.
TEST(Engagement, RatingIsRememberedAndOpensTheGamesOwnPageOnlyAsAWebAddress) {
    for (const char* page : {"https://example.org/swirlkit", "file:///etc/passwd"}) {
        GameHost h;
        h.host.LoadSceneJson(
            std::string(R"({"objects": [{"name": "Store", "components": [{"type": "GooglePlayService",
            "fields": {"storePage": "https://play.google.com/store/apps/details?id=x", "gamePage": ")") +
            page + R"("}}]}]})");
        h.host.Get<GooglePlayService>("Store").RateApp();
        EXPECT_EQ(h.Prefs().GetInt("Rated", -1), 1);
        const auto& opened = h.host.services().Get<engine::WebBrowser>().Opened();
        if (std::string(page).rfind("https", 0) == 0)
            EXPECT_EQ(opened, std::vector<std::string>{page});
        else
            EXPECT_TRUE(opened.empty()) << page;
    }
}

// A store whose review request completes after a few frames, then launches.
class SlowStore final : public engine::Reviews {
public:
    std::shared_ptr<engine::ReviewOperation> RequestReviewFlow() override {
        // The operation is shared with the caller and kept here unfinished, so the test can
        // complete it later and choose its outcome.
        request = std::make_shared<engine::ReviewOperation>();
        return request;
    }
    std::shared_ptr<engine::ReviewOperation> LaunchReviewFlow(const engine::ReviewInfo& info) override {
        // Keeps just the address, to be compared and not read; the object stays owned by whoever
        // passed it.
        launchedWith = &info;
        // The launch comes back already finished with code 0, so nothing waits on it.
        return std::make_shared<engine::ReviewOperation>(engine::ReviewOperation{true, 0, nullptr});
    }
    std::shared_ptr<engine::ReviewOperation> request;
    const engine::ReviewInfo* launchedWith = nullptr;
};

TEST(Engagement, TheReviewFlowLaunchesOnlyAfterASuccessfulRequest) {
    for (bool fails : {false, true}) {
        GameHost h;
        auto store = std::make_unique<SlowStore>();
        // The reference is taken before the pointer is moved away. The services then own the
        // store, and it stays reachable through this reference while the host lives.
        SlowStore& slow = *store;
        h.host.services().Replace<engine::Reviews>(std::unique_ptr<engine::Reviews>(std::move(store)));
        h.host.LoadSceneJson(
            R"({"objects": [{"name": "Store", "components": [{"type": "GooglePlayService"}]}]})");
        h.host.Get<GooglePlayService>("Store").StartReviews();
        h.host.Step(3);
        EXPECT_EQ(slow.launchedWith, nullptr);  // still waiting for the request
        // The result is written into the operation that the waiting flow already shares, so the
        // flow sees it in a later frame. Code 7 without an info stands for a failed request, code
        // 0 with an info for a successful one.
        const auto info = std::make_shared<engine::ReviewInfo>();
        *slow.request = {true, fails ? 7 : 0, fails ? nullptr : info};
        h.host.Step(2);
        // Comparing addresses shows that the launch received the very info the request delivered.
        // After a failure the pointer must still be null.
        EXPECT_EQ(slow.launchedWith, fails ? nullptr : info.get()) << fails;
    }
}

// The review service the desktop ships, watched: what the game asked of it.
class WatchedDesktopReviews final : public engine::Reviews {
public:
    std::shared_ptr<engine::ReviewOperation> RequestReviewFlow() override {
        ++requests;
        return Reviews::RequestReviewFlow();
    }
    std::shared_ptr<engine::ReviewOperation> LaunchReviewFlow(const engine::ReviewInfo& info) override {
        ++launches;
        return Reviews::LaunchReviewFlow(info);
    }
    int requests = 0;
    int launches = 0;
};

// In a desktop window there is no store: the review request ends having launched and opened nothing and
// stored nothing, and rating hands the game's own page to the desktop's browser.
TEST(Engagement, OnTheDesktopTheReviewShowsNothingAndRatingOpensTheGamesPage) {
    GameHost h;
    auto reviews = std::make_unique<WatchedDesktopReviews>();
    const WatchedDesktopReviews& watched = *reviews;
    h.host.services().Replace<engine::Reviews>(std::unique_ptr<engine::Reviews>(std::move(reviews)));
    std::vector<std::string> handed;
    h.host.services().Replace<engine::WebBrowser>(
        std::make_unique<engine::WebBrowser>(h.host.services().log, false, [&handed](const std::string& url) {
            handed.push_back(url);
            return std::string();
        }));
    h.host.LoadSceneJson(R"({"objects": [{"name": "Store", "components": [{"type": "GooglePlayService",
        "fields": {"storePage": "https://play.google.com/store/apps/details?id=x",
                   "gamePage": "https://example.org/swirlkit"}}]}]})");

    h.host.Get<GooglePlayService>("Store").StartReviews();
    h.host.Step(3);
    EXPECT_EQ(watched.requests, 1);
    EXPECT_EQ(watched.launches, 0) << "a review flow launched with no store to show it";
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(h.Prefs().GetInt("Rated", -1), -1);

    h.host.Get<GooglePlayService>("Store").RateApp();
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/swirlkit"});
    EXPECT_EQ(h.Prefs().GetInt("Rated", -1), 1);
}

TEST(Engagement, ANoticeGoesWhenTurnedOff) {
    GameHost h;
    h.host.LoadSceneJson(R"({"objects": [{"name": "Notice", "components": [{"type": "Notification"}]}]})");
    h.host.Get<Notification>("Notice").TurnOff();
    // The check comes one frame after TurnOff, so a removal put off until the end of the frame
    // also counts.
    h.host.Step();
    EXPECT_EQ(h.host.scene().Find("Notice"), nullptr);
}

}  // namespace
