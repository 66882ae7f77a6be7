#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneLoader.h"
#include "game/orders/CoinFlight.h"
#include "game/orders/Price.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

// The purse as the workshop's HUD holds it: a coin with the count beside it, in a group.
const char* kPurseScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Order", "components": [{"type": "Order", "fields": {"price": 100, "toyIndex": 7}}]},
  {"name": "HUD", "children": [{"name": "Coins", "transform": {"position": [-200, 300, 0]}, "children": [
    {"name": "Coin"},
    {"name": "Count", "components": [{"type": "TextMesh"}, {"type": "MoneyText"}]}]}]}
]})";

const char* kPurseResult = R"({"name": "Result", "transform": {"position": [50, 280, -90]}, "components": [
    {"type": "Price", "fields": {"stars": [], "percentText": {"ref": "Result/Percent"}}},
    {"type": "CoinFlight", "fields": {"coin": {"template": "templates/FlyingCoin.json"}, "from": {"ref": "Result/Coin"}}},
    {"type": "TextMesh"}],
  "children": [{"name": "Coin", "transform": {"position": [-18, 0, -4]}},
               {"name": "Percent", "components": [{"type": "TextMesh"}]}]})";

}  // namespace

struct Purse : ::testing::Test {
    GameHost h;

    void SetUp() override {
        h.host.WriteContent("templates/FlyingCoin.json", R"({"name": "FlyingCoin"})");
        h.host.LoadSceneJson(kPurseScene);
        h.host.Step();
    }
    // Grades a painted copy with `matching` of 100 pixels equal and shows the result card.
    void Finish(int matching) {
        Settings& s = h.host.Get<Settings>("Settings");
        Order& order = h.host.Get<Order>("Order");
        order.fullTexture = std::make_shared<engine::Texture>(10, 10, engine::Color32{200, 10, 10, 255});
        s.lastPaintedTexture = std::make_shared<engine::Texture>(10, 10, engine::Color32{0, 0, 0, 255});
        for (int i = 0; i < matching; ++i)
            s.lastPaintedTexture->SetPixel32(i % 10, i / 10, {200, 10, 10, 255});
        s.SetCurrentOrder(&order);
        ShowCard();
    }
    void ShowCard() {
        h.host.scene().Instantiate(
            *h.host.services().loader.ParseTemplate(kPurseResult, "templates/Result.json"));
    }
    int PurseLabel() { return std::stoi(h.host.Get<engine::TextMesh>("HUD/Coins/Count").Text()); }
    int CardLabel() {
        const std::string& t = h.host.Get<engine::TextMesh>("Result").Text();
        return t.empty() ? 0 : std::stoi(t);
    }
    int FlyingCoins() {
        int n = 0;
        for (const engine::Transform* c : h.host.Object("HUD/Coins").transform().Children())
            n += c->gameObject().Name() == "FlyingCoin";
        return n;
    }
};

TEST_F(Purse, CountsUpWithTheCardWhileTheBalanceIsStoredAtOnceAndLandsOnIt) {
    Finish(100);  // pays 100: 150 -> 250
    int last = 0, frames = 0, mostInAir = 0, cardBefore = 0;
    h.host.Step();
    EXPECT_LE(PurseLabel(), 151) << "the purse starts where it was, not at the new total";
    while (PurseLabel() < 250 && frames < 600) {
        EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 250) << "frame " << frames;
        EXPECT_GE(PurseLabel(), last) << "frame " << frames;
        // With the card: at most one frame behind it, never ahead.
        EXPECT_GE(PurseLabel(), 150 + cardBefore) << "frame " << frames;
        EXPECT_LE(PurseLabel(), 150 + CardLabel()) << "frame " << frames;
        cardBefore = CardLabel();
        last = PurseLabel();
        mostInAir = std::max(mostInAir, FlyingCoins());
        h.host.Step();
        ++frames;
    }
    // The card's count-up of 100 coins takes about 1.25 s.
    EXPECT_NEAR(frames / 60.0, 1.25, 0.2);
    EXPECT_GE(mostInAir, 1);
    h.host.Step(60);
    EXPECT_EQ(PurseLabel(), 250);
    EXPECT_EQ(h.host.Get<Settings>("Settings").coins, 250);
    EXPECT_EQ(FlyingCoins(), 0) << "every coin is gone once it has landed";
    EXPECT_EQ(h.host.Get<engine::TextMesh>("Result/Percent").Text(), "100 %");
}

TEST_F(Purse, EveryCoinOfTheFlightLeavesTheCardAndReachesThePurse) {
    Finish(100);
    auto& flight = h.host.Get<CoinFlight>("Result");
    const engine::Vec3 purse = h.host.Object("HUD/Coins/Coin").transform().Position();
    const engine::Vec3 card = h.host.Object("Result/Coin").transform().Position();
    int launched = 0;
    std::size_t before = 0;
    for (int f = 0; f < 180; ++f) {
        h.host.Step();
        if (flight.Flying() > before) launched += static_cast<int>(flight.Flying() - before);
        before = flight.Flying();
        for (const engine::Transform* c : h.host.Object("HUD/Coins").transform().Children()) {
            if (c->gameObject().Name() != "FlyingCoin") continue;
            const engine::Vec3 p = c->Position();
            // Between the card and the purse across; never above the higher of them (both sit at the
            // window's top), nor further below the lower than the arc's depth.
            EXPECT_GE(p.x, std::min(card.x, purse.x) - 0.5f);
            EXPECT_LE(p.x, std::max(card.x, purse.x) + 0.5f);
            EXPECT_LE(p.y, std::max(card.y, purse.y) + 0.5f);
            EXPECT_GE(p.y, std::min(card.y, purse.y) + flight.arc - 0.5f);
        }
    }
    EXPECT_EQ(launched, flight.coins);
    EXPECT_EQ(flight.Flying(), 0u);
}

TEST_F(Purse, WhatMadeNoPayoutHereShowsTheWholeBalanceAndSendsNoCoins) {
    Finish(100);
    h.host.Step(20);
    // Put away early: the purse shows the whole balance at once, and the coins in the air go with the card.
    h.host.scene().Destroy(h.host.Object("Result"));
    h.host.Step(2);
    EXPECT_EQ(PurseLabel(), 250);
    EXPECT_EQ(FlyingCoins(), 0);
    // The same order's result shown again pays nothing and so counts nothing into the purse.
    ShowCard();
    for (int f = 0; f < 90; ++f) {
        h.host.Step();
        ASSERT_EQ(PurseLabel(), 250) << "frame " << f;
        ASSERT_EQ(FlyingCoins(), 0) << "frame " << f;
    }
    EXPECT_EQ(CardLabel(), 100);
    EXPECT_EQ(h.host.Get<Settings>("Settings").coins, 250);
}

TEST_F(Purse, LeavingTheSceneWithCoinsInTheAirIsClean) {
    Finish(100);
    h.host.Step(15);
    ASSERT_GT(FlyingCoins(), 0);
    h.host.LoadSceneJson(kPurseScene);
    h.host.Step(3);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_FALSE(h.Log().Contains(engine::LogLevel::Error, ""));
}
