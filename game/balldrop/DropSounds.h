#pragma once
// The ball-drop game's sound effects, on "LevelManager": an audio source for each event, scene-set (one
// left empty stays silent). The ball plays `bounce` with the splash of every bounce, a broken ring
// `ringBreak`, a broken power-up ring `powerUp` as well, and the end of a level `win` or `lose`. Their
// volume is the game's effect volume: the scene lists them in Settings' `audioEffects`, as the workshop
// lists its own.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class DropSounds : public engine::Component {
public:
    engine::Ref<engine::AudioSource> bounce;
    engine::Ref<engine::AudioSource> ringBreak;
    engine::Ref<engine::AudioSource> powerUp;
    engine::Ref<engine::AudioSource> win;
    engine::Ref<engine::AudioSource> lose;

    // Plays that sound of the scene's "LevelManager" from its start; nothing when there is none.
    static void Play(const engine::Scene& scene, engine::Ref<engine::AudioSource> DropSounds::*sound);

    static void Describe(engine::TypeBuilder<DropSounds>& t);
};
