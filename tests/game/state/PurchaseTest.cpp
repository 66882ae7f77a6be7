// A purchase (a palette, a toy) is several writes: the ownership entry, the coins, the price. Whatever write
// fails, or is the last one before the process dies, the profile holds the old state or the item owned:
// never coins paid for nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <memory>

#include "engine/platform/StorageError.h"
#include "game/shop/LootBox.h"
#include "game/state/Purchase.h"
#include "game/state/Settings.h"
#include "game/workshop/PalleteBox.h"
#include "tests/game/state/StateFixture.h"
#include "tests/support/TempFolder.h"

using state_test::StateHost;

namespace {

const char* kShop = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P0"}]}}]},
  {"name": "P0", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "ModelPosition"},
  {"name": "Box", "components": [{"type": "PalleteBox", "fields": {"palleteIndex": 4}}]},
  {"name": "ToyBox", "components": [{"type": "MoveObject"}, {"type": "LootBox", "fields": {"index": 3, "cost": 100}}]}
]})";

// Each buys for 100 of the profile's 120 coins.
struct Buyer {
    const char* label;
    const char* ownershipKey;
    int palleteCostAfter;  // the price of the next palette once bought
    std::function<void(engine::test::TestHost&)> buy;
};

const Buyer kBuyers[] = {
    {"palette box", "Pallete4", 150,
     [](engine::test::TestHost& h) { h.Get<PalleteBox>("Box").BuyPallete(); }},
    {"toy box", "Toy3", 100, [](engine::test::TestHost& h) { h.Get<LootBox>("ToyBox").BuyCurrentToy(); }},
};

// What a start on the profile finds.
struct Profile {
    int coins, palleteCost;
    bool owned;
};

Profile StartOn(const std::filesystem::path& folder, const Buyer& buyer) {
    StateHost h("en", folder);
    h.host.LoadSceneJson(kShop);
    const Settings& s = h.host.Get<Settings>("Settings");
    return {s.coins, s.palleteCost, h.Plain().Owns(buyer.ownershipKey)};
}

// Buys on a profile of 120 coins and palette price 100 with every write from the `failFrom`-th on failing
// (a kill there: the writes fail to the end of the run), or with only that one failing (`onlyThat`: it is
// tried again); returns how many writes the purchase tried.
int BuyFailing(const std::filesystem::path& folder, const Buyer& buyer, int failFrom, bool onlyThat) {
    StateHost h("en", folder);
    h.Plain().SaveObject("coins", 120);
    h.Plain().SaveObject("palleteCost", 100);
    h.host.LoadSceneJson(kShop);
    h.host.Step();
    EXPECT_TRUE(h.Drain());
    auto writes = std::make_shared<std::atomic<int>>(0);  // the hook outlives this call: the host drains
    h.Writer().SetBeforeWrite([writes, failFrom, onlyThat](const std::filesystem::path& path) {
        const int n = (*writes)++;
        if (n == failFrom || (!onlyThat && n > failFrom))
            throw engine::StorageError("killed before " + path.filename().string());
    });
    try {
        buyer.buy(h.host);
    } catch (const SaveError&) {
        // the ownership write failed: the step ends, as the host would end it
    }
    (void)h.Drain();
    return *writes;
}

}  // namespace

TEST(Purchase, AKillBeforeAnyWriteLeavesTheOldStateOrTheItemOwned) {
    for (const Buyer& buyer : kBuyers) {
        int writes = 0;
        for (int failFrom = 0;; ++failFrom) {
            for (const bool onlyThat : {false, true}) {
                const engine::test::TempFolder profile;
                writes = BuyFailing(profile.Path(), buyer, failFrom, onlyThat);
                const Profile after = StartOn(profile.Path(), buyer);
                SCOPED_TRACE(testing::Message() << buyer.label << ", write " << failFrom
                                                << (onlyThat ? " failed alone" : " killed"));
                if (!after.owned) {
                    EXPECT_EQ(after.coins, 120) << "coins paid for nothing";
                    EXPECT_EQ(after.palleteCost, 100);
                } else {
                    EXPECT_TRUE(after.coins == 120 || after.coins == 20) << after.coins;
                    EXPECT_TRUE(after.palleteCost == 100 || after.palleteCost == buyer.palleteCostAfter)
                        << after.palleteCost;
                }
                if (onlyThat || failFrom >= writes) {
                    EXPECT_TRUE(after.owned) << "a fault that passed, or none: everything lands";
                    EXPECT_EQ(after.coins, 20);
                    EXPECT_EQ(after.palleteCost, buyer.palleteCostAfter);
                } else {
                    EXPECT_EQ(after.owned, failFrom >= 1) << "the writes before the kill, in order";
                    EXPECT_EQ(after.coins, failFrom >= 2 ? 20 : 120);
                    EXPECT_EQ(after.palleteCost, 100);
                }
            }
            if (failFrom >= writes) break;
        }
        EXPECT_EQ(writes, 3) << buyer.label << ": ownership, coins, price";
    }
}

TEST(Purchase, ChecksTheBalanceAndOwnershipFirstAndRefusesANegativePrice) {
    StateHost h;
    h.host.LoadSceneJson(kShop);
    Settings& s = h.host.Get<Settings>("Settings");
    s.coins = 300;
    EXPECT_EQ(game::BuyWithCoins(s, "Toy3", 301), game::PurchaseResult::NotEnoughCoins);
    EXPECT_EQ(game::BuyWithCoins(s, "Toy3", -5), game::PurchaseResult::NotEnoughCoins);
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, "below 0"));
    EXPECT_FALSE(h.Plain().Owns("Toy3"));
    EXPECT_EQ(game::BuyWithCoins(s, "Toy3", 300), game::PurchaseResult::Bought);
    EXPECT_EQ(s.coins, 0);
    EXPECT_EQ(s.palleteCost, 50) << "a toy does not raise the palette price";
    s.coins = 500;
    EXPECT_EQ(game::BuyWithCoins(s, "Toy3", 300), game::PurchaseResult::AlreadyOwned);
    EXPECT_EQ(s.coins, 500);
    EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 0);
}

TEST(Purchase, ExtremeStoredValuesNeverOverflow) {
    StateHost h;
    h.Plain().SaveObject("coins", INT_MAX);
    h.Plain().SaveObject("palleteCost", INT_MAX - 10);
    h.host.LoadSceneJson(kShop);
    h.host.Get<PalleteBox>("Box").BuyPallete();
    const Settings& s = h.host.Get<Settings>("Settings");
    EXPECT_EQ(s.coins, 10);
    EXPECT_EQ(s.palleteCost, INT_MAX) << "the price stops at the top of the range";
    EXPECT_EQ(h.Plain().LoadObject<int>("palleteCost"), INT_MAX);
}
