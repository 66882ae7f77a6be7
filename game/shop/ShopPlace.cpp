#include "game/shop/ShopPlace.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/HudLayout.h"
#include "game/shop/LootBox.h"

namespace {

void ShowRenderers(engine::Transform& t, bool shown) {
    if (auto* r = t.gameObject().GetComponent<engine::Renderer>()) r->SetEnabled(shown);
    for (engine::Transform* child : t.Children()) ShowRenderers(*child, shown);
}

bool Resting(const LootBox& box) {
    return !box.pressed && !(box.hand && box.hand->ActiveSelf());
}

}  // namespace

// The workshop's controls go away while the camera is in the shop; their layout's rule still holds.
bool ShopPlace::Landscape() const {
    for (const HudLayout* layout : scene().ComponentsOf<HudLayout>()) return layout->Current().landscape;
    return false;
}

void ShopPlace::Awake() {
    Apply(Landscape());
}

void ShopPlace::Update() {
    const bool now = Landscape();
    if (!applied_ || now != landscape_) Apply(now);
}

void ShopPlace::Apply(bool inLandscape) {
    applied_ = true;
    landscape_ = inLandscape;
    auto* box = GetComponent<LootBox>();
    const bool move = !box || !gameObject().ActiveInHierarchy() || Resting(*box) || !box->Started();
    const engine::Vec3 at = inLandscape ? landscape : portrait;
    engine::Transform& t = transform();
    if (box) {
        const engine::Transform* parent = t.Parent();
        box->startPosition = parent ? parent->TransformPoint(at) : at;
    }
    if (move) t.SetLocalPosition(at);
    t.SetLocalScale(inLandscape ? landscapeScale : portraitScale);
    if (!portraitShown || !landscapeShown) ShowRenderers(t, inLandscape ? landscapeShown : portraitShown);
}

void ShopPlace::Describe(engine::TypeBuilder<ShopPlace>& t) {
    t.Field("portrait", &ShopPlace::portrait)
        .Field("landscape", &ShopPlace::landscape)
        .Field("portraitScale", &ShopPlace::portraitScale)
        .Field("landscapeScale", &ShopPlace::landscapeScale)
        .Field("portraitShown", &ShopPlace::portraitShown)
        .Field("landscapeShown", &ShopPlace::landscapeShown);
}
