#include "game/orders/Price.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Label.h"
#include "game/common/Saturating.h"
#include "game/orders/Payout.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/state/Settings.h"
#include "game/workshop/TextureController.h"

int Price::GetPercent() const {
    const Order* order = _settings->GetCurrentOrder();
    return TextureController::CheckTextures(*order->fullTexture, *_settings->lastPaintedTexture);
}

void Price::SetStars(int percent) {
    // Only switches stars on, so it relies on them being inactive beforehand.
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (stars[k] && payout::StarLit(static_cast<int>(k), percent)) stars[k]->SetActive(true);
}

void Price::Awake() {
    Settings& settings = Settings::Of(scene());
    _settings = &settings;
    const Order* order = settings.GetCurrentOrder();
    if (const auto& paid = settings.CurrentOrderPayment()) {
        Show(paid->percent, paid->count);  // the order's result again; it paid once
        return;
    }
    if (!settings.CurrentOrderOpen()) {
        services().log.Warning(
            order ? "the order's toy left the workbench before it was finished; nothing is paid"
                  : "the result display has no current order to grade; nothing is paid");
        return;
    }
    if (!order->fullTexture || !settings.lastPaintedTexture) {
        services().log.Warning(
            "the result display has no painted texture or target to grade; nothing is paid");
        return;
    }
    const int p = GetPercent();
    count = payout::Count(order->price, p);
    if (!payout::Passes(p)) count = services().random.Range(5, 10);
    settings.coins = game::SaturatingAdd(settings.coins, count);
    settings.SaveCoins();
    settings.RecordPayment({p, count});
    paidHere_ = true;
    Show(p, count);
}

void Price::Show(int percent, int coins) {
    count = coins;
    percent_ = percent;
    SetStars(percent);
    WorkshopSounds::Play(scene(), &WorkshopSounds::stars);
    if (percentText) game::SetLabel(*percentText, std::to_string(percent) + " %");
    graded_ = true;
    StartRoutine(StepIncrementers());
}

// Runs without end; once the target is reached and the list has emptied, Resume has nothing to
// step.
engine::Routine Price::StepIncrementers() {
    for (;;) {
        const auto& clock = services().clock;
        countUp_.Resume(_coin, static_cast<float>(count), clock.Time(), clock.FrameCount(), smoothTime);
        co_await engine::NextFrame{};
    }
}

int Price::Landing() const {
    if (!paidHere_) return 0;
    return std::max(0, count - static_cast<int>(_coin));
}

void Price::Update() {
    if (!graded_) return;
    const auto& clock = services().clock;
    countUp_.Join(_coin, static_cast<float>(count), clock.Time(), clock.FrameCount(), smoothTime);
    game::SetLabel(gameObject(), std::to_string(static_cast<int>(_coin)));
    WorkshopSounds::Count(scene(), static_cast<int>(_coin), count);
}

void Price::Describe(engine::TypeBuilder<Price>& t) {
    t.Field("stars", &Price::stars)
        .Field("count", &Price::count)
        .Field("smoothTime", &Price::smoothTime)
        .Field("percentText", &Price::percentText);
}
