#include "game/orders/MoneyText.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/common/Label.h"
#include "game/orders/Price.h"
#include "game/state/Settings.h"

void MoneyText::Start() {
    _settings = &Settings::Of(scene());
    game::SetLabel(gameObject(), std::to_string(Shown()));
}

int MoneyText::Shown() const {
    if (!_settings) return 0;
    int landing = 0;
    for (const Price* price : scene().ComponentsOf<Price>()) landing += price->Landing();
    return std::max(0, _settings->coins - landing);
}

void MoneyText::Update() {
    if (_settings) game::SetLabel(gameObject(), std::to_string(Shown()));
}
