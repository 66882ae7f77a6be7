#include "engine/render/ScreenDraw.h"

#include <algorithm>

namespace engine {

void OverlayPasses::Add(int order, Pass pass) {
    passes_.emplace_back(order, std::move(pass));
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void OverlayPasses::Run(Scene& scene, ScreenDraw& draw) const {
    for (const auto& [order, pass] : passes_) pass(scene, draw);
}

}  // namespace engine
