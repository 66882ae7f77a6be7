/*
 * Caches Settings in Start, then rewrites the label every frame without checking whether the coins
 * changed.
 */
#include "game/orders/MoneyText.h"

#include "game/common/Label.h"
#include "game/state/Settings.h"

void MoneyText::Start() {
    _settings = &Settings::Of(scene());
    game::SetLabel(gameObject(), std::to_string(_settings->coins));
}

void MoneyText::Update() {
    if (_settings) game::SetLabel(gameObject(), std::to_string(_settings->coins));
}
