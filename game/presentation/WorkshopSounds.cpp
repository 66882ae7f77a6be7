#include "game/presentation/WorkshopSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

WorkshopSounds* WorkshopSounds::Of(const engine::Scene& scene) {
    const engine::GameObject* sounds = scene.FindPath("Sounds");
    return sounds && sounds->ActiveInHierarchy() ? sounds->GetComponent<WorkshopSounds>() : nullptr;
}

void WorkshopSounds::Play(const engine::Scene& scene,
                          engine::Ref<engine::AudioSource> WorkshopSounds::*sound) {
    const WorkshopSounds* sounds = Of(scene);
    if (sounds && sounds->*sound) (sounds->*sound)->Play();
}

void WorkshopSounds::Count(const engine::Scene& scene, int shown, int target) {
    if (WorkshopSounds* sounds = Of(scene)) sounds->Hear(shown, target);
}

void WorkshopSounds::Hear(int shown, int target) {
    if (shown < heard_) heard_ = -1;
    if (shown == heard_) return;
    if (shown >= target) {
        if (payout) payout->Play();
    } else if (shown > 0 && countTick && !countTick->IsPlaying()) {
        countTick->Play();
    }
    heard_ = shown;
}

void WorkshopSounds::Describe(engine::TypeBuilder<WorkshopSounds>& t) {
    t.Field("colorPick", &WorkshopSounds::colorPick)
        .Field("palleteChoice", &WorkshopSounds::palleteChoice)
        .Field("stars", &WorkshopSounds::stars)
        .Field("countTick", &WorkshopSounds::countTick)
        .Field("payout", &WorkshopSounds::payout)
        .Field("palletePurchase", &WorkshopSounds::palletePurchase)
        .Field("boxPurchase", &WorkshopSounds::boxPurchase)
        .Field("boxOpening", &WorkshopSounds::boxOpening)
        .Field("cantAfford", &WorkshopSounds::cantAfford)
        .Field("shopArrival", &WorkshopSounds::shopArrival);
}
