// A new player's first order in the shipped workshop, played through the pointer: the tutorial's cards
// when Done or Clear come before the cards get there, and no video before the game has paid once.
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/AdService.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "tests/e2e/PainterBot.h"
#include "tests/support/GameHost.h"

namespace first_order {

constexpr int kSteps = 9;
const std::string kHud = "HUD/";

struct FirstOrder {
    FirstOrder() : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, 20000) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(60);  // the videos are ready
    }
    engine::test::TestHost& host() { return game.host; }
    engine::AdService& ads() { return host().services().Get<engine::AdService>(); }
    // The tutorial's cards showing now, by step.
    std::vector<int> Showing() {
        std::vector<int> out;
        for (int k = 0; k < kSteps; ++k) {
            const engine::GameObject* o = host().scene().FindPath(kHud + "Tutorial/Step" + std::to_string(k));
            if (o && o->ActiveInHierarchy() && !o->DestroyRequested()) out.push_back(k);
        }
        return out;
    }
    void Tap(const std::string& control) {
        bot.Tap(kHud + control);
        bot.Step(30);
    }
    // Takes the first note's order, picks a colour and paints a stroke on the toy: the card of turning
    // the view shows.
    void UpToTurning() {
        Tap("Notes/NoteA/Take");
        Tap("Cells0/Cell2");
        engine::GameObject* toy = host().scene().FindWithTag("Paintable");
        ASSERT_NE(toy, nullptr);
        const engine::Vec2 at = engine::ScriptedInput::ScreenPointOf(*toy);
        host().Press(at);
        for (int i = 0; i < 6; ++i) {
            host().Move(at + engine::Vec2(0, static_cast<float>(i)));
            bot.Step();
        }
        host().Release();
        bot.Step(30);
        ASSERT_EQ(Showing(), std::vector<int>{3});
    }
    engine::test::GameHost game;
    e2e::PainterBot bot;
};

}  // namespace first_order

using first_order::FirstOrder;

// Done before the card of turning: the payout is greeted, then the next order is asked for, and with it
// the cards that were skipped come back. Clear before it: the next order is asked for at once.
TEST(FirstOrderCards, DoneOrClearBeforeTheirTurnLeaveNoCardWithoutAToy) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> presses;  // control, the one card showing after (-1: none)
    };
    const Case cases[] = {
        {"Done early", {{"Buttons/Done", 7}, {"Buttons/Clear", 8}, {"Notes/NoteB/Take", 3}}},
        {"Clear early", {{"Buttons/Clear", 8}, {"Notes/NoteB/Take", 3}}},
    };
    for (const Case& c : cases) {
        FirstOrder f;
        f.UpToTurning();
        for (const auto& [control, card] : c.presses) {
            f.Tap(control);
            EXPECT_EQ(f.Showing(), card < 0 ? std::vector<int>{} : std::vector<int>{card})
                << c.what << ", after " << control;
        }
    }
}

// The notepad's video waits while the first order is painted and comes at the first press of Order after
// the first payout, once.
TEST(FirstOrderVideo, NoVideoUntilTheFirstPayoutThenOneAtTheNextOrderPress) {
    FirstOrder f;
    f.UpToTurning();
    f.Tap("Buttons/Order");
    f.Tap("Buttons/Order");
    f.Tap("Buttons/Order");
    EXPECT_TRUE(f.ads().Shown().empty());
    EXPECT_EQ(f.ads().Playing(), nullptr);
    f.Tap("Buttons/Done");  // the first payout
    EXPECT_EQ(f.ads().Playing(), nullptr) << "a video at the payout";
    f.Tap("Buttons/Order");
    ASSERT_NE(f.ads().Playing(), nullptr);
    EXPECT_EQ(f.ads().Playing()->placement, "rewardedVideo");
    while (f.ads().Playing()) f.bot.Step();
    f.Tap("Buttons/Order");
    f.Tap("Buttons/Order");
    EXPECT_EQ(f.ads().Shown().size(), 1u);
}
