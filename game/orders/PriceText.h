#pragma once
// Shows the price of the next palette on its object's label; rewrites it only when the price changes.
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class PriceText : public engine::Component {
public:
    int price = 0;  // the price last shown

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PriceText>& t);

private:
    engine::Ref<Settings> _settings;
};
