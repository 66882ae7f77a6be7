/*
 * Keeps overlay passes sorted as they are added, so Run can simply walk the list; hit tests are
 * separate, and one hit is enough for Covers.
 */
#include "engine/render/ScreenDraw.h"

#include <algorithm>

namespace engine {

void OverlayPasses::Add(int order, Pass pass) {
    passes_.emplace_back(order, std::move(pass));
    // Stable, so passes of equal order run in the order they were added.
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void OverlayPasses::Run(Scene& scene, ScreenDraw& draw) const {
    for (const auto& [order, pass] : passes_) pass(scene, draw);
}

void OverlayPasses::AddHitTest(HitTest test) {
    hitTests_.push_back(std::move(test));
}

bool OverlayPasses::Covers(const Scene& scene, const Vec2& point) const {
    return std::any_of(hitTests_.begin(), hitTests_.end(), [&](const HitTest& t) { return t(scene, point); });
}

}  // namespace engine
