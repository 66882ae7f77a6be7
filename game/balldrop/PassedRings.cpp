/*
 * Fades out rings from the top of the tower down. Update collects and sorts them once, then moves
 * next_ along the list as the ball falls and starts a FadeOut routine for each ring passed. Since
 * next_ never goes back, no ring is faded twice.
 */
#include "game/balldrop/PassedRings.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/Torus.h"

void PassedRings::Start() {
    _player = scene().FindWithTag("Player");
}

void PassedRings::TakeRings() {
    taken_ = true;
    // Leaves out ring components already marked for removal, such as the one LevelManager replaces
    // on a power-up ring.
    for (engine::Component* c : scene().LiveComponents())
        if (auto* ring = dynamic_cast<Torus*>(c); ring && !ring->DestroyRequested())
            rings_.emplace_back(ring);
    std::stable_sort(rings_.begin(), rings_.end(),
                     [](const engine::Ref<Torus>& a, const engine::Ref<Torus>& b) {
                         return a->transform().Position().y > b->transform().Position().y;
                     });
}

void PassedRings::Update() {
    if (!taken_) TakeRings();
    if (!_player) return;
    const float y = _player->transform().Position().y;
    for (; next_ < rings_.size(); ++next_) {
        const engine::Ref<Torus>& ring = rings_[next_];
        // An emptied reference is stepped over. With clearance 0.3, a ring at height 10 holds the
        // loop until the ball is at 9.7 or lower.
        if (ring && ring->transform().Position().y - clearance < y) break;
        if (ring) StartRoutine(FadeOut(ring));
    }
}

engine::Routine PassedRings::FadeOut(engine::Ref<Torus> ring) {
    auto* renderer = ring->GetComponent<engine::MeshRenderer>();
    const auto material = renderer ? renderer->material() : nullptr;
    if (!material) co_return;
    const engine::Color opaque = material->GetColor();
    // The ring can vanish between frames, so it is tested each round and again before the renderer
    // is touched. At 0.1 of 0.2 seconds alpha is half; a fadeTime of 0 skips the loop and hides
    // the ring at once.
    for (float t = 0.0f; t < fadeTime && ring; t += services().clock.DeltaTime()) {
        material->SetColor({opaque.r, opaque.g, opaque.b, opaque.a * (1.0f - t / fadeTime)});
        co_await engine::NextFrame{};
    }
    if (ring) renderer->SetEnabled(false);
}

void PassedRings::Describe(engine::TypeBuilder<PassedRings>& t) {
    t.Field("clearance", &PassedRings::clearance).Field("fadeTime", &PassedRings::fadeTime);
}
