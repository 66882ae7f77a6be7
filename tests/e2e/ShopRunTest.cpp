// A new player's way through the shop, played by the executable with the pointer alone: a box bought
// with coins and opened, whose toy's orders are drawn after a restart and painted to a perfect match;
// another box opened by watching its video to the end, and the reminder that video left for later.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/NoteOrder.h"
#include "game/orders/Price.h"
#include "game/state/SaveStore.h"
#include "game/state/Settings.h"
#include "game/workshop/TextureController.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/RunSwirlkit.h"
#include "tests/support/GameHost.h"

namespace {

const std::string kRunHud = "HUD/";

// A fresh profile that holds nothing but a balance.
void GiveCoins(const std::filesystem::path& profile, int coins) {
    engine::DataFolder folder(profile);
    engine::Log log;
    engine::Clock clock;
    engine::SaveWriter writer(engine::SaveWriter::Mode::Inline);
    game::SaveStore saves(folder, writer, log, clock, game::SaveNaming::Plain);
    saves.SaveObject("coins", coins);
    saves.SaveObject("palleteCost", 50);
}

// Gives two events as one string, already joined by a comma: Press(5, x) presses at frame 5 and
// releases at frame 7. The object path goes into the JSON unescaped, so it must hold no quotes or
// backslashes.
std::string Press(int frame, const std::string& object) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "type": "press", "object": ")" + object + R"("},
 {"frame": )" +
           std::to_string(frame + 2) + R"(, "type": "release"})";
}

// A separator goes before each entry but the first, so an empty list still gives valid JSON with
// an empty array, which is how a run without input is made.
std::string Script(const std::vector<std::string>& events) {
    std::string s = R"({"events": [)";
    for (std::size_t i = 0; i < events.size(); ++i) s += (i ? ",\n " : "\n ") + events[i];
    return s + "\n]}";
}

struct Played {
    nlohmann::json report;
    std::string output;
};

// Runs that share `dir` share its profile, so a later run starts from the saves of the earlier
// one. `name` keeps their scripts and reports apart.
Played Play(const std::filesystem::path& dir, const std::string& name, const std::string& script, long frames,
            const std::string& clock) {
    // The stream is a temporary, closed at the end of this statement, so the script is fully
    // written before the executable reads it.
    std::ofstream(dir / (name + ".json")) << script;
    const auto run = e2e::RunSwirlkit(
        "--headless --scene Workshop --seed 7 --frames " + std::to_string(frames) + " --clock " + clock +
        " --data-dir '" + (dir / "profile").string() + "' --input '" + (dir / (name + ".json")).string() +
        "' --report '" + (dir / (name + "-report.json")).string() + "'");
    // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed run
    // the next line still reads the report, and throws if there is none to parse.
    EXPECT_EQ(run.status, 0) << run.output;
    return {e2e::ReadJson(dir / (name + "-report.json")), run.output};
}

// Only the key's presence counts; the value saved under it is not looked at.
bool Owns(const nlohmann::json& report, int toy) {
    return report["saves"]["plain"].contains("Toy" + std::to_string(toy));
}

}  // namespace

// The executable buys and opens the box; then a host in this process starts from a copy of the
// profile, so the second half knows only what was saved.
TEST(ShopRun, ABoxBoughtWithCoinsOpensAndItsToysOrdersArePaintedAfterARestart) {
    const auto dir = e2e::TempDir("shop-buy");
    GiveCoins(dir / "profile", 300);
    // The box is pressed twice: at 100 on the way to its note's Buy, and at 260, once bought, to
    // open it.
    const auto bought = Play(dir, "buy",
                             Script({Press(5, "Workbench/ShopControl"), Press(100, "Shop/Boxes/Box0"),
                                     Press(160, "Shop/Notes/Note0/Buy"), Press(260, "Shop/Boxes/Box0")}),
                             300, "2026-12-23T10:00:00");
    ASSERT_TRUE(Owns(bought.report, 0)) << "the duck's box was not bought";
    // From 300 coins, so the box took 200.
    EXPECT_EQ(bought.report["saves"]["plain"]["coins"]["value"], 100);
    bool spinning = false, boxLeft = false;
    for (const auto& o : bought.report["objects"]) {
        boxLeft = boxLeft || o["path"] == "Shop/Boxes/Box0";
        for (const auto& c : o["components"]) spinning = spinning || c["type"] == "RotateAndDestroy";
    }
    EXPECT_FALSE(boxLeft) << "the box was not opened";
    EXPECT_TRUE(spinning) << "no toy came out of the box";

    // The next start, on the same profile: the player takes orders until a duck is wanted, and paints it.
    engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
    engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
    engine::InstallUi(game.host.host());
    // Copied before the scene loads, so that it starts from these saves.
    for (const auto& f : std::filesystem::directory_iterator(dir / "profile"))
        std::filesystem::copy(f.path(), game.dataDir / f.path().filename(),
                              std::filesystem::copy_options::overwrite_existing);
    game.host.services().scenes.LoadNow("Workshop");
    e2e::PainterBot bot(game.host, 8000);
    bot.Step(2);
    int draws = 0;
    auto& note = game.host.Get<NoteOrder>(kRunHud + "Notes/NoteA");
    while (note.CurrentNoteOrder()->toyIndex != 0) {
        // At most 59 redraws. Each is two taps of three frames, so they use up to 354 of the bot's
        // 8000 frames.
        ASSERT_LT(++draws, 60) << "the duck's order never came";
        bot.Tap(kRunHud + "Notes/NoteA/Take");  // taken and put back: the note draws anew
        bot.Tap(kRunHud + "Buttons/Clear");
    }
    bot.Tap(kRunHud + "Notes/NoteA/Take");
    Settings& settings = game.host.Get<Settings>("Settings");
    // Holds the order itself, so the checks after Done need not ask for the current one again.
    const Order& duck = *settings.GetCurrentOrder();
    ASSERT_EQ(duck.toyIndex, 0);
    // The 100 coins left pay for two palettes at the saved cost of 50.
    for (int p : bot.PalettesNeeded())
        if (p != 0) bot.BuyPalette(p);
    bot.PaintToMatch();
    bot.Tap(kRunHud + "Buttons/Done");
    bot.Step(30);
    EXPECT_EQ(TextureController::CheckTextures(*settings.lastPaintedTexture, *duck.fullTexture), 100);
    ASSERT_NE(game.host.scene().FindObjectOfType<Price>(), nullptr);
    EXPECT_EQ(game.host.scene().FindObjectOfType<Price>()->count, duck.price);
    RecordProperty("draws", draws);
}

TEST(ShopRun, AVideoWatchedToItsEndOpensABoxAndItsReminderComesLater) {
    const auto dir = e2e::TempDir("shop-video");
    // The video starts no sooner than frame 160 and lasts 900 frames, so it ends no sooner than
    // 1060; the box is pressed at 1200 to come after that.
    const auto watched = Play(dir, "watch",
                              Script({Press(5, "Workbench/ShopControl"), Press(100, "Shop/Boxes/Box1"),
                                      Press(160, "Shop/Notes/Note1/Video"), Press(1200, "Shop/Boxes/Box1")}),
                              1260, "2026-12-23T10:00:00");
    // Asserted because the next line indexes element 0.
    ASSERT_EQ(watched.report["device"]["videos"].size(), 1u) << watched.output;
    const auto& video = watched.report["device"]["videos"][0];
    EXPECT_EQ(video["placement"], "getBox");
    EXPECT_EQ(video["result"], "Finished");
    EXPECT_EQ(video["frameEnded"].get<long>() - video["frameStarted"].get<long>(), 15 * 60);
    EXPECT_TRUE(Owns(watched.report, 1));
    // No balance was written here, so 150 is what a new profile starts with.
    EXPECT_EQ(watched.report["saves"]["plain"]["coins"]["value"], 150) << "the video box cost coins";
    ASSERT_EQ(watched.report["device"]["reminders"].size(), 1u);
    EXPECT_EQ(watched.report["device"]["reminders"][0]["text"], "Your free toy is here!");
    EXPECT_EQ(watched.report["device"]["pendingReminders"].size(), 1u);

    // Five hours later the reminder is due: delivered once, as an in-game notice in a headless run.
    const auto later = Play(dir, "later", Script({}), 30, "2026-12-23T15:00:00");
    ASSERT_EQ(later.report["device"]["deliveredReminders"].size(), 1u);
    EXPECT_EQ(later.report["device"]["deliveredReminders"][0]["how"], "notice");
    EXPECT_TRUE(later.report["device"]["pendingReminders"].empty());
    // A third start on the same profile: the delivery must have been saved, or the reminder would
    // come again.
    const auto again = Play(dir, "again", Script({}), 30, "2026-12-23T16:00:00");
    EXPECT_TRUE(again.report["device"]["deliveredReminders"].empty());
}

TEST(ShopRun, TheVideosCloseControlCannotBePressedThroughToTheWorkshop) {
    const auto dir = e2e::TempDir("shop-close");
    // An interstitial over the workbench; its close control stands over the fixed order's note.
    const std::string call =
        R"({"frame": 40, "type": "call", "target": "Videos", "component": "AD", "call": "ShowAnyway", "args": []})";
    // Aimed by pixel, not by object, so both runs press the same point whatever stands there.
    const std::string close =
        R"({"frame": 380, "type": "press", "x": 486, "y": 906}, {"frame": 383, "type": "release"})";
    const auto closed = Play(dir, "close", Script({call, close}), 420, "2026-12-23T10:00:00");
    ASSERT_EQ(closed.report["device"]["videos"].size(), 1u);
    EXPECT_EQ(closed.report["device"]["videos"][0]["result"], "Skipped");
    // The frame of the press, not of the release at 383: pressing alone closes the video.
    EXPECT_EQ(closed.report["device"]["videos"][0]["frameEnded"], 380);
    // rfind from position 0 can match only at the start, so a result of 0 means the path lies
    // under ModelPosition.
    for (const auto& o : closed.report["objects"])
        EXPECT_NE(o["path"].get<std::string>().rfind("Workbench/ModelPosition/", 0), 0u)
            << "the press took an order";

    // The same press without a video takes the fixed order: the control's place is a pressable one.
    const auto open = Play(dir, "open", Script({close}), 420, "2026-12-23T10:00:00");
    bool taken = false;
    for (const auto& o : open.report["objects"])
        taken = taken || o["path"].get<std::string>().rfind("Workbench/ModelPosition/", 0) == 0;
    EXPECT_TRUE(taken);
}
