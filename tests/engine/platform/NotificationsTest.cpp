// Reminders kept in the profile from one run to the next, delivered once when due: on the desktop where
// it can take them, else as an in-game notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/NoticeLayout.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/SaveWriter.h"
#include "engine/scene/HostSettings.h"
#include "tests/support/TempFolder.h"

using engine::DateTime;

namespace {

// The desktop's side, as the service sees it: what it was asked to show, and whether it can.
struct Desktop : engine::DesktopNotifier {
    explicit Desktop(std::vector<std::string>& shown, bool works = true) : shown_(shown), works_(works) {}
    bool Show(const engine::LocalNotification& n) override {
        if (works_) shown_.push_back(n.title);
        return works_;
    }
    std::vector<std::string>& shown_;
    bool works_;
};

engine::LocalNotification Reminder(const DateTime& at, std::string title = "Swirlkit") {
    return {std::move(title), "Your free toy is here!", "icon_1", "icon_0", at, "channel_id"};
}

const DateTime kMorning = DateTime::FromCivil(2026, 12, 23, 10, 0);

struct GameRun {
    GameRun(engine::test::TempFolder& profile, std::vector<std::string>& shown, bool desktop = true)
        : folder(profile.Path()),
          service(log, &folder, &writer, desktop ? std::make_unique<Desktop>(shown) : nullptr) {}
    void Frame(const DateTime& now) {
        input.BeginFrame();
        service.Step(now, 1.0f / 60.0f, input, 540, 960);
    }
    engine::Log log;
    engine::MemorySink* lines =
        static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    engine::DataFolder folder;
    engine::SaveWriter writer{engine::SaveWriter::Mode::Inline};
    engine::Notifications service;
    engine::Input input;
};

}  // namespace

TEST(Notifications, AReminderOutlivesTheRunAndIsDeliveredOnceWhenDue) {
    engine::test::TempFolder profile;
    std::vector<std::string> shown;
    {
        GameRun first(profile, shown);
        first.service.Send(Reminder(kMorning.AddHours(4)));
        first.Frame(kMorning.AddHours(1));
        EXPECT_TRUE(first.service.Delivered().empty());
    }
    {
        GameRun early(profile, shown);  // three hours later: still kept, not yet due
        early.Frame(kMorning.AddHours(3));
        ASSERT_EQ(early.service.Pending().size(), 1u);
        EXPECT_TRUE(early.service.Delivered().empty());
    }
    {
        GameRun late(profile, shown);  // at its time
        late.Frame(kMorning.AddHours(4));
        ASSERT_EQ(late.service.Delivered().size(), 1u);
        EXPECT_EQ(late.service.Delivered()[0].how, "desktop");
        EXPECT_TRUE(late.service.Pending().empty());
        late.Frame(kMorning.AddHours(5));
        EXPECT_EQ(late.service.Delivered().size(), 1u);
    }
    GameRun after(profile, shown);
    after.Frame(kMorning.AddHours(9));
    EXPECT_TRUE(after.service.Delivered().empty());
    EXPECT_EQ(shown, std::vector<std::string>{"Swirlkit"});
}

TEST(Notifications, WithoutTheDesktopADueReminderIsANoticeThatATapDismisses) {
    engine::test::TempFolder profile;
    std::vector<std::string> shown;
    GameRun run(profile, shown, false);
    run.service.Send(Reminder(kMorning));
    run.service.Send(Reminder(kMorning, "Second"));
    run.Frame(kMorning.AddHours(1));
    ASSERT_NE(run.service.Notice(), nullptr);
    EXPECT_EQ(run.service.Notice()->title, "Swirlkit");
    EXPECT_EQ(run.service.Delivered()[0].how, "notice");
    // A press beside the banner reaches the game and leaves the notice.
    run.input.BeginFrame();
    run.input.PointerPress({270, 400});
    run.service.Step(kMorning.AddHours(1), 0.0f, run.input, 540, 960);
    EXPECT_TRUE(run.input.PointerPressed());
    run.input.PointerRelease();
    ASSERT_NE(run.service.Notice(), nullptr);
    // A press on it dismisses it and is kept from the game; the next one then shows.
    run.input.BeginFrame();
    run.input.PointerPress(engine::LayOutNotice(540, 960).banner.Centre());
    run.service.Step(kMorning.AddHours(1), 0.0f, run.input, 540, 960);
    EXPECT_FALSE(run.input.PointerPressed());
    ASSERT_NE(run.service.Notice(), nullptr);
    EXPECT_EQ(run.service.Notice()->title, "Second");
    for (int f = 0; f < 8 * 60 + 1; ++f) run.Frame(kMorning.AddHours(1));
    EXPECT_EQ(run.service.Notice(), nullptr) << "the notice outstays its eight seconds";
}

TEST(Notifications, AReminderWithNothingToSayShowsNothing) {
    engine::test::TempFolder profile;
    std::vector<std::string> shown;
    GameRun run(profile, shown, false);
    auto silent = Reminder(kMorning);
    silent.title.clear();
    silent.text.clear();
    run.service.Send(silent);
    run.Frame(kMorning);
    ASSERT_EQ(run.service.Delivered().size(), 1u);
    EXPECT_EQ(run.service.Delivered()[0].how, "empty");
    EXPECT_EQ(run.service.Notice(), nullptr);
}

// A damaged kept file is set aside, so that it is warned about once, not at every start.
TEST(Notifications, ADamagedKeptFileIsSetAsideOnceAndCountsAsEmpty) {
    const std::string year10000 =
        R"({"reminders": [{"title": "x", "text": "y", "fireTime": "10000-01-01T02:00:00"}]})";
    for (const std::string& content :
         {std::string("{not json"), std::string(R"({"reminders": [{"title": "x"}]})"), std::string(""),
          year10000, std::string("{\"reminders\": [\xFF\xFE]}"), std::string(300, '[')}) {
        SCOPED_TRACE(content.substr(0, 40));
        engine::test::TempFolder profile;
        std::ofstream(profile.Path() / engine::Notifications::kFile) << content;
        std::vector<std::string> shown;
        {
            GameRun run(profile, shown);
            EXPECT_TRUE(run.service.Pending().empty());
            EXPECT_TRUE(run.lines->Contains(engine::LogLevel::Warning, "reminders.json is damaged"));
            EXPECT_TRUE(run.lines->Contains(engine::LogLevel::Warning, "reminders.json.damaged"));
        }
        std::ifstream aside(profile.Path() / "reminders.json.damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), content) << "kept as it was";
        {
            GameRun again(profile, shown);
            EXPECT_TRUE(again.lines->Lines().empty()) << "warned once";
            again.service.Send(Reminder(kMorning));  // and the file works again
        }
        GameRun next(profile, shown);
        EXPECT_EQ(next.service.Pending().size(), 1u);
    }
}

TEST(Notifications, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
    engine::test::TempFolder profile;
    std::ofstream(profile.Path() / engine::Notifications::kFile) << "{not json";
    std::ofstream(profile.Path() / "reminders.json.damaged") << "older";
    for (int n = 1; n < 100; ++n)
        std::ofstream(profile.Path() / ("reminders.json.damaged." + std::to_string(n)));
    std::vector<std::string> shown;
    GameRun run(profile, shown);
    EXPECT_TRUE(run.lines->Contains(engine::LogLevel::Warning, "can't be moved aside"));
    run.service.Send(Reminder(kMorning));
    EXPECT_EQ(run.service.Scheduled().size(), 1u) << "the run still schedules it";
    EXPECT_TRUE(run.lines->Contains(engine::LogLevel::Warning, "the reminders are not kept"));
    std::ifstream kept(profile.Path() / engine::Notifications::kFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{not json");
}

// The real desktop side, opened on demand, against a session bus that is not there: the reminder is
// refused with the bus's reason and the game goes on.
TEST(Notifications, TheDesktopsRefusalOfAReminderIsAWarningWithItsReason) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/swirlkit-test-bus", 1);
    engine::HostSettings windowed;
    windowed.headless = false;
    engine::Log logger;
    auto& lines = static_cast<engine::MemorySink&>(*logger.AddSink(std::make_unique<engine::MemorySink>()));
    auto desktop = engine::MakeDesktopNotifier(windowed, "icons", logger);
    ASSERT_NE(desktop, nullptr);
    EXPECT_FALSE(desktop->Show(Reminder(kMorning)));
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Warning, "the desktop's notifications refused a reminder"));
    EXPECT_FALSE(desktop->Show(Reminder(kMorning))) << "and again, without a crash";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    engine::HostSettings headless;
    headless.headless = true;
    EXPECT_EQ(engine::MakeDesktopNotifier(headless, "icons", logger), nullptr);
}
