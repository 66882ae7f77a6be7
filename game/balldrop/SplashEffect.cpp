/*
 * Pools particle instances for landing splashes. Splash asks Show for an instance, then tints its
 * child bursts; Show takes the first free pool entry or instantiates a new one, and Update
 * deactivates those that have finished. Release empties the pool on destruction or when the
 * template changes.
 */
#include "game/balldrop/SplashEffect.h"

#include <algorithm>

#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// The bursts of an instance: its root's and those of its direct children.
template <class F>
void ForEachBurst(engine::GameObject& instance, F&& visit) {
    if (auto* own = instance.GetComponent<engine::ParticleBurst>()) visit(*own, true);
    for (engine::Transform* child : instance.transform().Children())
        if (auto* burst = child->gameObject().GetComponent<engine::ParticleBurst>()) visit(*burst, false);
}

bool IsPlaying(engine::GameObject& instance) {
    bool playing = false;
    ForEachBurst(instance, [&](const engine::ParticleBurst& b, bool) { playing = playing || b.IsPlaying(); });
    return playing;
}

// An instance already marked for destruction may still be referenced by the pool, so it is ruled
// out here.
bool IsFree(engine::GameObject& instance) {
    return !instance.DestroyRequested() && (!instance.ActiveSelf() || !IsPlaying(instance));
}

}  // namespace

void SplashEffect::Splash(const engine::Color& color, const engine::Vec3& position) {
    if (!effect) return;
    engine::GameObject& shown = Show(position);
    ForEachBurst(shown, [&](engine::ParticleBurst& b, bool root) {
        if (!root) b.startColor = color;
    });
}

engine::GameObject& SplashEffect::Show(const engine::Vec3& position) {
    // Instances of another template must not be handed out, so the pool is emptied before the new
    // template is recorded.
    if (effect != pooledFrom_) Release();
    pooledFrom_ = effect;
    // Empty references must go first, because the search below dereferences each entry.
    std::erase_if(pool_, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    const auto free = std::find_if(pool_.begin(), pool_.end(), [](const auto& r) { return IsFree(*r); });
    if (free == pool_.end()) {
        engine::GameObject& made = scene().Instantiate(*effect, position, engine::EulerToQuat({0, 0, 0}));
        // A burst that destroyed its object when done would leave nothing to show again.
        ForEachBurst(made, [](engine::ParticleBurst& b, bool) { b.destroyWhenDone = false; });
        pool_.emplace_back(&made);
        return made;
    }
    engine::GameObject& shown = **free;
    shown.transform().SetPosition(position);
    shown.transform().SetRotation(engine::EulerToQuat({0, 0, 0}));
    shown.SetActive(true);
    // An entry can be free while still active, if its bursts ended since the last Update;
    // SetActive then changes nothing, so the bursts are started here.
    ForEachBurst(shown, [](engine::ParticleBurst& b, bool) {
        if (b.playOnAwake) b.Play();  // as a new instance plays on enabling
    });
    return shown;
}

void SplashEffect::Update() {
    for (const auto& r : pool_)
        if (engine::GameObject* o = r.get(); o && o->ActiveSelf() && !o->DestroyRequested() && !IsPlaying(*o))
            o->SetActive(false);
}

void SplashEffect::OnDestroy() {
    Release();
}

void SplashEffect::Release() {
    for (const auto& r : pool_) {
        engine::GameObject* o = r.get();
        if (!o || o->DestroyRequested()) continue;
        // Idle instances have no burst left to end and remove them, so they are destroyed now;
        // playing ones get back the flag that Show cleared.
        if (!o->ActiveSelf() || !IsPlaying(*o))
            scene().Destroy(*o);
        else
            ForEachBurst(*o, [](engine::ParticleBurst& b, bool) { b.destroyWhenDone = true; });
    }
    pool_.clear();
}

void SplashEffect::Describe(engine::TypeBuilder<SplashEffect>& t) {
    t.Field("effect", &SplashEffect::effect);
}
