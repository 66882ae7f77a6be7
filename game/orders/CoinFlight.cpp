#include "game/orders/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/orders/Price.h"

void CoinFlight::Start() {
    price_ = GetComponent<Price>();
    purse_ = scene().FindPath(purse);
    total_ = price_ ? price_->Landing() : 0;
    if (!coin || !purse_ || !purse_->transform().Parent()) total_ = 0;
}

void CoinFlight::Launch() {
    engine::Transform& group = *purse_->transform().Parent();
    const engine::Vec3 at = from ? from->transform().Position() : transform().Position();
    engine::GameObject& c = scene().Instantiate(*coin, &group);
    engine::Vec3 start = group.InverseTransformPoint(at);
    c.transform().SetLocalPosition(start);
    flying_.push_back({&c, start, 0.0f});
    ++launched_;
}

void CoinFlight::Update() {
    const int shown = std::max(1, std::min(coins, total_));
    if (total_ > 0 && price_ && launched_ < shown) {
        const float done = 1.0f - static_cast<float>(price_->Landing()) / static_cast<float>(total_);
        while (launched_ < shown && done * static_cast<float>(shown) >= static_cast<float>(launched_))
            Launch();
    }
    if (flying_.empty()) return;
    const float dt = services().clock.DeltaTime();
    const engine::Vec3 end = purse_ ? purse_->transform().LocalPosition() : engine::Vec3{0, 0, 0};
    for (Flight& f : flying_) {
        f.age += dt;
        if (!f.coin) continue;
        const float t = std::min(1.0f, f.age / flightTime);
        const float ease = t * t * (3.0f - 2.0f * t);
        engine::Vec3 p = f.start + (end - f.start) * ease;
        p.y += arc * 4.0f * t * (1.0f - t);
        p.z = std::min(f.start.z, end.z) - 2.0f;  // nearer the HUD's camera than the card and the purse
        f.coin->transform().SetLocalPosition(p);
        if (t >= 1.0f) scene().Destroy(*f.coin);
    }
    std::erase_if(flying_, [&](const Flight& f) { return !f.coin || f.age >= flightTime; });
}

void CoinFlight::OnDestroy() {
    for (Flight& f : flying_)
        if (f.coin) scene().Destroy(*f.coin);
    flying_.clear();
}

void CoinFlight::Describe(engine::TypeBuilder<CoinFlight>& t) {
    t.Field("coin", &CoinFlight::coin)
        .Field("from", &CoinFlight::from)
        .Field("purse", &CoinFlight::purse)
        .Field("coins", &CoinFlight::coins)
        .Field("flightTime", &CoinFlight::flightTime)
        .Field("arc", &CoinFlight::arc);
}
