#include "game/workshop/PalleteBox.h"

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/SaveAndLoad.h"
#include "game/state/Settings.h"
#include "game/workshop/PalleteOwnership.h"

bool PalleteBox::Owned() const {
    return game::PalleteOwned(palleteIndex);
}

void PalleteBox::Start() {
    _settings = &Settings::Of(scene());
    if (Owned()) gameObject().SetActive(false);
}

void PalleteBox::BuyPallete() {
    Settings& s = _settings ? *_settings : Settings::Of(scene());
    if (s.coins < s.palleteCost) return;
    services().log.Info(std::to_string(s.coins));
    if (Owned()) {
        gameObject().SetActive(false);
        return;
    }
    s.coins -= s.palleteCost;
    s.palleteCost += 50;
    s.SaveCoins();
    SaveAndLoad::SaveObject(game::PalleteKey(palleteIndex), true);
}

void PalleteBox::Describe(engine::TypeBuilder<PalleteBox>& t) {
    t.Field("palleteIndex", &PalleteBox::palleteIndex).Operation("BuyPallete", &PalleteBox::BuyPallete);
}
