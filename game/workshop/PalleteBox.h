#pragma once
// A palette for sale. Hidden at start when its palette is owned. BuyPallete takes the price of the next
// palette (50 more after every purchase) when the balance covers it, and marks the palette owned.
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
    static void Describe(engine::TypeBuilder<PalleteBox>& t);

private:
    bool Owned() const;
    engine::Ref<Settings> _settings;
};
