/*
 * Makes every refusal before the first write, then records ownership, and only then touches the
 * balance.
 */
#include "game/state/Purchase.h"

#include "engine/scene/Services.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"

namespace game {

PurchaseResult BuyWithCoins(Settings& settings, const std::string& ownershipKey, int price,
                            int palleteCostRise) {
    // A negative price would pass the coin check, and subtracting it would add coins: -50 would
    // give 50.
    if (price < 0) {
        settings.services().log.Warning("The price of " + ownershipKey + " is " + std::to_string(price) +
                                        ", below 0; nothing is bought");
        return PurchaseResult::NotEnoughCoins;
    }
    if (settings.coins < price) return PurchaseResult::NotEnoughCoins;
    SaveStore& saves = SaveStores::Of(settings.services()).plain;
    if (saves.Owns(ownershipKey)) return PurchaseResult::AlreadyOwned;
    // If this throws, the lines below do not run and the coins stay as they were.
    saves.SaveObject(ownershipKey, true);
    settings.coins -= price;  // cannot overflow: 0 <= price <= coins
    settings.palleteCost = SaturatingAdd(settings.palleteCost, palleteCostRise);
    settings.SaveCoins();
    return PurchaseResult::Bought;
}

}  // namespace game
