// The workshop pays for paint, and pays each order once: played through the shipped workshop with the
// pointer alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/Price.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/support/GameHost.h"

namespace {

const std::string kHud = "HUD/";
constexpr int kFrameBound = 600;

class Workshop {
public:
    // A fresh profile whose first note holds order `index` (its toy owned).
    explicit Workshop(int index)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, kFrameBound) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.Plain().SaveObject("Toy" + std::to_string(index), true);
        game.Plain().SaveObject("NoteA", index);
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(2);
    }
    Settings& settings() { return game.host.Get<Settings>("Settings"); }
    void Press(const std::string& control) {
        bot.Tap(kHud + control);
        bot.Step(3);
    }
    // The payout the result display on the bench shows, or -1 when there is none.
    int Shown() {
        auto* result = game.host.scene().FindPath(kHud + "ResultStage/Result");
        return result ? result->GetComponent<Price>()->count : -1;
    }

    engine::test::GameHost game;
    e2e::PainterBot bot;
};

int Orders() {
    const auto catalogue = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(SWIRLKIT_CONTENT_BUILD_DIR) / "assets/catalogue.json"));
    return static_cast<int>(catalogue.at("orders").size());
}

}  // namespace

TEST(Economy, AToyFinishedUnpaintedEarnsOnlyTheConsolation) {
    for (int index = 0; index < Orders(); ++index) {
        SCOPED_TRACE("order " + std::to_string(index));
        Workshop w(index);
        const int coins = w.settings().coins;
        w.Press("Notes/NoteA/Take");
        w.Press("Buttons/Done");
        EXPECT_GE(w.Shown(), 5);
        EXPECT_LE(w.Shown(), 9);
        EXPECT_EQ(w.settings().coins, coins + w.Shown());
    }
}

TEST(Economy, ATakenOrderPaysOnce) {
    Workshop w(7);
    const int start = w.settings().coins;
    w.Press("Notes/NoteA/Take");
    w.Press("Buttons/Done");
    const int paid = w.Shown();
    ASSERT_GT(paid, 0);
    EXPECT_EQ(w.settings().coins, start + paid);

    w.Press("Buttons/Done");  // again: the same result, nothing more
    EXPECT_EQ(w.Shown(), paid);
    EXPECT_EQ(w.settings().coins, start + paid);

    w.Press("Buttons/Clear");
    w.Press("Buttons/Done");  // with nothing on the bench
    EXPECT_EQ(w.settings().coins, start + paid);
    EXPECT_EQ(w.game.Plain().LoadObject<int>("coins"), start + paid);

    w.Press("ResultStage/Result/Card");  // the result card over the notes goes at a tap
    w.Press("Notes/NoteB/Take");         // a new order pays again
    w.Press("Buttons/Done");
    EXPECT_GT(w.Shown(), 0);
    EXPECT_EQ(w.settings().coins, start + paid + w.Shown());
}

TEST(Economy, AnOrderWhoseToyWasClearedBeforeDonePaysNothing) {
    Workshop w(8);
    w.Press("Notes/NoteA/Take");
    w.Press("Buttons/Done");
    const int afterFirst = w.settings().coins;
    w.Press("ResultStage/Result/Card");
    w.Press("Notes/NoteB/Take");
    w.Press("Buttons/Clear");
    w.Press("Buttons/Done");  // the bench is empty; the last texture recorded is the first order's
    EXPECT_EQ(w.settings().coins, afterFirst);
    EXPECT_EQ(w.Shown(), 0);
}

// The result card stands over the notes and takes the presses on it: a tap puts it away, and then the
// notes under it take the next order.
TEST(Economy, ATapPutsTheResultAwayAndTheNextOrderCanBeTaken) {
    Workshop w(7);
    w.Press("Notes/NoteA/Take");
    w.Press("Buttons/Done");
    ASSERT_GT(w.Shown(), 0);
    w.Press("ResultStage/Result/Card");
    w.bot.Step(2);  // destruction is deferred to the frame's end
    EXPECT_EQ(w.Shown(), -1) << "the last order's result still stands over the notes";
    ASSERT_FALSE(w.settings().CurrentOrderOpen()) << "the first order was paid";
    w.Press("Notes/NoteB/Take");
    EXPECT_TRUE(w.settings().CurrentOrderOpen()) << "the note did not take its order";
}
