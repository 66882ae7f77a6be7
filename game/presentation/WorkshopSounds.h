#pragma once
// The workshop's and the shop's sound effects, on the scene's root object "Sounds": an audio source for
// each event, scene-set (one left empty stays silent). A colour picked plays `colorPick`, a palette chosen
// `palleteChoice`, a result's stars `stars`, each coin its count-up shows `countTick` and the count-up's
// end `payout`; a palette bought `palletePurchase`, a toy box bought `boxPurchase` and opened `boxOpening`,
// a purchase refused for too few coins `cantAfford`, and the trip to the shop `shopArrival`. Their volume
// is the game's effect volume: the scene lists them in Settings' `audioEffects`, as it lists its clicks.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class WorkshopSounds : public engine::Component {
public:
    engine::Ref<engine::AudioSource> colorPick;
    engine::Ref<engine::AudioSource> palleteChoice;
    engine::Ref<engine::AudioSource> stars;
    engine::Ref<engine::AudioSource> countTick;
    engine::Ref<engine::AudioSource> payout;
    engine::Ref<engine::AudioSource> palletePurchase;
    engine::Ref<engine::AudioSource> boxPurchase;
    engine::Ref<engine::AudioSource> boxOpening;
    engine::Ref<engine::AudioSource> cantAfford;
    engine::Ref<engine::AudioSource> shopArrival;

    // Plays that sound of the scene's "Sounds" from its start; nothing when the scene has none.
    static void Play(const engine::Scene& scene, engine::Ref<engine::AudioSource> WorkshopSounds::*sound);
    // Follows a count-up from what its label shows now (`shown`, whole coins) to `target`: `countTick` each
    // time the shown value rises, unless the last tick still sounds (so that a fast count-up ticks at the
    // clip's own pace, not once a frame), and `payout` once, when it reaches the target. A shown value
    // below the last one heard starts a new count-up. Called every frame of a count-up.
    static void Count(const engine::Scene& scene, int shown, int target);

    static void Describe(engine::TypeBuilder<WorkshopSounds>& t);

private:
    static WorkshopSounds* Of(const engine::Scene& scene);
    void Hear(int shown, int target);

    int heard_ = -1;  // the count-up's last shown value; -1 before one
};
