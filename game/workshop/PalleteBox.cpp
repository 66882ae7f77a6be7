#include "game/workshop/PalleteBox.h"

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/state/PalleteOwnership.h"
#include "game/state/Purchase.h"
#include "game/state/Settings.h"

bool PalleteBox::Owned() const {
    return game::PalleteOwned(services(), palleteIndex);
}

void PalleteBox::Start() {
    _settings = &Settings::Of(scene());
    if (Owned()) gameObject().SetActive(false);
}

void PalleteBox::BuyPallete() {
    Settings& s = _settings ? *_settings : Settings::Of(scene());
    if (s.coins < s.palleteCost) {
        WorkshopSounds::Play(scene(), &WorkshopSounds::cantAfford);
        return;
    }
    services().log.Info(std::to_string(s.coins));
    const auto result =
        game::BuyWithCoins(s, game::PalleteKey(palleteIndex), s.palleteCost, Settings::kPalleteCostRise);
    if (result == game::PurchaseResult::Bought)
        WorkshopSounds::Play(scene(), &WorkshopSounds::palletePurchase);
    if (result == game::PurchaseResult::AlreadyOwned) gameObject().SetActive(false);
}

void PalleteBox::HideIfOwned() {
    if (Owned()) gameObject().SetActive(false);
}

void PalleteBox::Describe(engine::TypeBuilder<PalleteBox>& t) {
    t.Field("palleteIndex", &PalleteBox::palleteIndex)
        .Operation("BuyPallete", &PalleteBox::BuyPallete)
        .Operation("HideIfOwned", &PalleteBox::HideIfOwned);
}
