// Every order of the catalogue can be painted to a perfect match by playing: a bot takes the order, buys
// the palettes it needs, turns the camera and paints with the pointer alone, finishes the order through
// the workbench's button and is paid the full price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/Price.h"
#include "game/state/Settings.h"
#include "game/workshop/TextureController.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/support/GameHost.h"

namespace {

// Frames one order may take, from the scene's start to the paid result (at 60 frames a second, a bit over
// a minute of play). The catalogue's orders take 320 to 520.
constexpr int kFrameBound = 4000;
const std::string kHud = "HUD/";

class PainterBotTest : public testing::TestWithParam<int> {
protected:
    PainterBotTest() : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
    }
    engine::test::GameHost game;
};

TEST_P(PainterBotTest, PaintsTheOrderPerfectlyAndIsPaidInFull) {
    const int index = GetParam();
    const auto catalogue = e2e::ReadCatalogue(SWIRLKIT_CONTENT_BUILD_DIR);
    // A fresh profile whose first note holds this order, as after the player bought its toy.
    game.Plain().SaveObject("Toy" + catalogue["orders"][static_cast<std::size_t>(index)]["toyIndex"].dump(),
                            true);
    game.Plain().SaveObject("NoteA", index);
    game.host.services().scenes.LoadNow("Workshop");
    Settings* settings = &game.host.Get<Settings>("Settings");
    const Order& order = *settings->orders[static_cast<std::size_t>(index)]->GetComponent<Order>();
    const int coins = settings->coins;

    e2e::PainterBot bot(game.host, kFrameBound);
    bot.Step(2);
    bot.Tap(kHud + "Notes/NoteA/Take");
    ASSERT_EQ(settings->GetCurrentOrder(),
              settings->orders[static_cast<std::size_t>(index)]->GetComponent<Order>());
    int spent = 0;
    for (int p : bot.PalettesNeeded()) {
        if (p == 0) continue;  // the first palette is everyone's
        spent += settings->palleteCost;
        bot.BuyPalette(p);
    }
    bot.PaintToMatch();
    bot.Tap(kHud + "Buttons/Done");
    bot.Step(30);
    ASSERT_NE(settings->lastPaintedTexture, nullptr);
    EXPECT_EQ(TextureController::CheckTextures(*settings->lastPaintedTexture, *order.fullTexture), 100);
    auto* result = game.host.scene().FindObjectOfType<Price>();
    ASSERT_NE(result, nullptr) << "finishing showed no result";
    EXPECT_EQ(result->count, order.price);
    EXPECT_EQ(settings->coins, coins - spent + order.price);
    EXPECT_EQ(game.Plain().LoadObject<int>("coins"), coins - spent + order.price);
    RecordProperty("frames", bot.Frames());
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, PainterBotTest,
                         testing::Range(0, e2e::CatalogueOrders(SWIRLKIT_CONTENT_BUILD_DIR)));

}  // namespace
