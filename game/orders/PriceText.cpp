/*
 * Copies the palette cost from Settings into price and the label in Awake. Update compares against
 * that copy, so the label text is rebuilt only after the cost has moved.
 */
#include "game/orders/PriceText.h"

#include "engine/scene/TypeRegistry.h"
#include "game/common/Label.h"
#include "game/state/Settings.h"

void PriceText::Awake() {
    _settings = &Settings::Of(scene());
    price = _settings->palleteCost;
    game::SetLabel(gameObject(), std::to_string(price));
}

void PriceText::Update() {
    if (!_settings || _settings->palleteCost == price) return;
    price = _settings->palleteCost;
    game::SetLabel(gameObject(), std::to_string(price));
}

void PriceText::Describe(engine::TypeBuilder<PriceText>& t) { t.Field("price", &PriceText::price); }
