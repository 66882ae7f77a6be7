#pragma once
// Where a piece of the shop stands in each arrangement of the window, as the workshop's screen layout
// (HudLayout) decides it: `portrait` and `landscape` local positions and scales, and whether its renderers
// (its own and its children's) draw; an object shown in both never has its renderers touched. A landscape
// window spreads the shelves across its width instead of stacking them in a narrow column. Applied at its
// creation, and again whenever the arrangement changes. A toy box (LootBox) keeps its new resting place as
// the one it returns to; it is moved there at once only while it rests on its shelf (not in its close-up, not
// bought). A scene without a HudLayout is portrait.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ShopPlace : public engine::Component {
public:
    engine::Vec3 portrait{0, 0, 0};  // local position
    engine::Vec3 landscape{0, 0, 0};
    engine::Vec3 portraitScale{1, 1, 1};
    engine::Vec3 landscapeScale{1, 1, 1};
    bool portraitShown = true;
    bool landscapeShown = true;

    void Awake() override;
    void Update() override;
    // The arrangement of the window as it is now.
    bool Landscape() const;
    static void Describe(engine::TypeBuilder<ShopPlace>& t);

private:
    void Apply(bool inLandscape);
    bool applied_ = false;
    bool landscape_ = false;
};
