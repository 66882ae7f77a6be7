#pragma once
// A palette for sale. Hidden at start when its palette is owned. BuyPallete takes the price of the next
// palette (Settings::kPalleteCostRise more after every purchase) when the balance covers it, and marks the
// palette owned; it leaves the box where it is. HideIfOwned, run after it by the box's event list, takes the
// box away at once when the palette is owned now, so the choice beneath shows. A purchase plays the
// workshop's sound of a palette bought, a balance short of the price its sound of too few coins.
//
// Purchases follow game::BuyWithCoins (game/state/Purchase.h): the ownership entry "Pallete" + index is
// written before the coins are taken and saved, so a kill at any moment leaves the old state or the palette
// owned, never coins paid for nothing.
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class PalleteBox : public engine::Component {
public:
    int palleteIndex = 0;

    void Start() override;
    void BuyPallete();
    void HideIfOwned();
    static void Describe(engine::TypeBuilder<PalleteBox>& t);

private:
    bool Owned() const;
    engine::Ref<Settings> _settings;
};
