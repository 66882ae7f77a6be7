#pragma once
// The one way to buy something with coins (palettes, toys), so that no kill or failed write can take coins
// for nothing.
//
// The rule: write the ownership entry first, and only once it is on the device take the coins (and raise a
// price) and save the balance (Settings::SaveCoins: "coins", then "palleteCost"). A kill at any moment
// therefore leaves either the old state (nothing written) or the item owned: with the coins not yet taken,
// or taken with the price not yet raised, or the whole purchase. A failed ownership write throws and takes
// nothing; a failed balance write is an error line and leaves the item owned and the balance of this run
// lowered, to be saved by the next save of the coins.
#include <string>

class Settings;

namespace game {

enum class PurchaseResult {
    Bought,
    AlreadyOwned,    // nothing changes
    NotEnoughCoins,  // nothing changes; also for a negative price, which only a damaged save can give
};

// Buys the item whose ownership entry (plain store) is `ownershipKey` for `price` coins of `settings`, and
// raises `settings.palleteCost` by `palleteCostRise` (palettes do; toys do not). The balance is checked
// first, then ownership. Throws SaveError when the ownership entry cannot be written; nothing is paid then.
PurchaseResult BuyWithCoins(Settings& settings, const std::string& ownershipKey, int price,
                            int palleteCostRise = 0);

}  // namespace game
