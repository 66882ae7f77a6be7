#pragma once
// The one way to buy something with coins (palettes, toys), so that no kill or failed write can take coins
// for nothing.
//
// The rule: save the ownership entry first, and only then take the coins (and raise a price) and save the
// balance (Settings::SaveCoins: "coins", then "palleteCost"). The save writer puts the files on the device
// in that order (engine/platform/SaveWriter.h), off the main thread, so a kill at any moment leaves either
// the old state (nothing written) or the item owned: with the coins not yet taken, or taken with the price
// not yet raised, or the whole purchase. An ownership entry that cannot be queued throws and takes
// nothing. A write that fails on the device is an error line and holds back every later write until it
// succeeds, so the balance never reaches the device without the item.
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
[[nodiscard]] PurchaseResult BuyWithCoins(Settings& settings, const std::string& ownershipKey, int price,
                                          int palleteCostRise = 0);

}  // namespace game
