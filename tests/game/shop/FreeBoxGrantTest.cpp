// A free box's grant writes three files: the toy's ownership entry, the wait ("nextBoxDate") and the
// reminder. Whatever write is the last one before the process dies, the next start must find the toy
// owned whenever it finds the wait or the reminder: never four hours of waiting for nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/StorageError.h"
#include "game/shop/ADBox.h"
#include "game/shop/LootBox.h"
#include "game/state/SaveFile.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

const char* kShop = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}},
                                      {"type": "MyNotificationManager"}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "ModelPosition"},
  {"name": "Countdown", "components": [{"type": "TextMesh"}]},
  {"name": "Box", "components": [{"type": "MoveObject"}, {"type": "LootBox", "fields": {"index": 3}}]},
  {"name": "Video", "components": [{"type": "ADBox", "fields": {"countdown": {"ref": "Countdown"}}}]}
]})";

// What a start on the profile finds of a grant.
struct Found {
    bool owned = false;
    std::optional<engine::DateTime> wait;  // "nextBoxDate"
    std::vector<engine::DateTime> reminders;
    bool warned = false;  // the start warned about what it read
};

Found StartOn(const engine::DataFolder& profile) {
    Found f;
    f.owned = save::ReadFile(profile, "Toy3").status != save::FileRead::Status::Missing;
    const save::FileRead wait = save::ReadFile(profile, "nextBoxDate");
    if (wait.status == save::FileRead::Status::Read) f.wait = save::FromValue<engine::DateTime>(wait.value);
    engine::Log log;
    auto* sink = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    engine::DataFolder folder(profile.Root());
    engine::SaveWriter writer(engine::SaveWriter::Mode::Inline);
    const engine::Notifications notifications(log, &folder, &writer, nullptr);
    for (const auto& n : notifications.Pending()) f.reminders.push_back(n.fireTime);
    f.warned = sink->Contains(engine::LogLevel::Warning, "");
    return f;
}

// Watches a free box's video at `now` with every write from the `killAt`-th on failing, as if the process
// died there, and waits for the writer; returns the names of the files the grant wrote (or tried to), in
// order.
std::vector<std::string> GrantKilledAt(GameHost& h, engine::DateTime now, int killAt) {
    h.host.services().clock.UseSimulatedNow(now);
    h.host.LoadSceneJson(kShop);
    h.host.Step();
    EXPECT_TRUE(h.Drain());
    std::vector<std::string> writes;
    h.Writer().SetBeforeWrite([&](const std::filesystem::path& path) {
        writes.push_back(path.filename().string());
        if (static_cast<int>(writes.size()) > killAt) throw engine::StorageError("killed");
    });
    auto& video = h.host.Get<ADBox>("Video");
    video.ShowRewardedVideo(&h.host.Get<LootBox>("Box"));
    try {
        video.OnAdFinished("getBox", engine::ShowResult::Finished);
    } catch (const SaveError&) {
        // the ownership entry could not be written: the host would log the step's failure
    }
    (void)h.Drain();
    h.Writer().SetBeforeWrite({});
    return writes;
}

const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 12, 23, 10, 0);

}  // namespace

TEST(FreeBoxGrant, WritesTheToyThenTheWaitThenTheReminder) {
    GameHost h;
    EXPECT_EQ(GrantKilledAt(h, kNow, 99),
              (std::vector<std::string>{"Toy3.dat", "nextBoxDate.dat", "reminders.json"}));
    const Found f = StartOn(h.Data());
    EXPECT_TRUE(f.owned);
    ASSERT_TRUE(f.wait);
    const engine::TimeSpan past = *f.wait - kNow.AddHours(4);  // the clock moved with the frame
    EXPECT_TRUE(past.ticks >= 0 && past.TotalSeconds() < 1.0) << f.wait->ToIso();
    ASSERT_EQ(f.reminders.size(), 1u);
    EXPECT_EQ(f.reminders[0].ToIso(), f.wait->ToIso()) << "the reminder is for the end of the wait";
}

TEST(FreeBoxGrant, NoKillLeavesAWaitOrAReminderWithoutTheToy) {
    for (int killAt = 0; killAt <= 3; ++killAt) {
        GameHost h;
        GrantKilledAt(h, kNow, killAt);
        const Found f = StartOn(h.Data());
        SCOPED_TRACE(testing::Message() << "killed at write " << killAt);
        EXPECT_TRUE(f.owned || (!f.wait && f.reminders.empty())) << "a wait for nothing";
        EXPECT_TRUE(f.wait || f.reminders.empty()) << "a reminder for no wait";
        EXPECT_EQ(f.owned, killAt >= 1);
        EXPECT_EQ(f.wait.has_value(), killAt >= 2);
        EXPECT_EQ(f.reminders.size(), killAt >= 3 ? 1u : 0u);
    }
}

// A clock at the end of the calendar: the wait and its reminder end on the last moment the store can
// keep, rather than failing to save (which would give endless free boxes) or writing year 10000.
TEST(FreeBoxGrant, AClockAtTheEndOfTheCalendarStillKeepsTheWaitAndTheReminder) {
    for (const engine::DateTime now : {engine::DateTime::FromCivil(9999, 12, 31, 22, 0),
                                       engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59)}) {
        SCOPED_TRACE(now.ToIso());
        GameHost h;
        GrantKilledAt(h, now, 99);
        EXPECT_FALSE(h.Log().Contains(engine::LogLevel::Error, "")) << "everything was saved";
        const Found f = StartOn(h.Data());
        EXPECT_TRUE(f.owned);
        ASSERT_TRUE(f.wait);
        EXPECT_EQ(f.wait->ticks, engine::kMaxDateTicks);
        ASSERT_EQ(f.reminders.size(), 1u);
        EXPECT_EQ(f.reminders[0].ToIso(), "9999-12-31T23:59:59");
        EXPECT_FALSE(f.warned) << "the next start reads it all";
    }
}
