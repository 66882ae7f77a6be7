/*
 * Plays a sound chosen by pointer to member, so one function serves the five sources: a caller
 * passes, say, `&DropSounds::powerUp`. The object is looked up by name on each call, and a missing
 * object, component or source means silence.
 */
#include "game/balldrop/DropSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

void DropSounds::Play(const engine::Scene& scene, engine::Ref<engine::AudioSource> DropSounds::*sound) {
    const engine::GameObject* manager = scene.Find("LevelManager");
    const DropSounds* sounds = manager ? manager->GetComponent<DropSounds>() : nullptr;
    // The parentheses are needed, because `->` binds tighter than `->*`.
    if (sounds && sounds->*sound) (sounds->*sound)->Play();
}

void DropSounds::Describe(engine::TypeBuilder<DropSounds>& t) {
    t.Field("bounce", &DropSounds::bounce)
        .Field("ringBreak", &DropSounds::ringBreak)
        .Field("powerUp", &DropSounds::powerUp)
        .Field("win", &DropSounds::win)
        .Field("lose", &DropSounds::lose);
}
