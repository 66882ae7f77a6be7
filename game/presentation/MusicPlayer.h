#pragma once
// The background music, on the music object beside its audio source. At start it shuffles its tracks
// (n random transpositions of the list itself, not a uniform shuffle) and then plays them in that order
// for the life of the scene, each next track when the previous one's length has passed, the order
// repeating. TurnOff fades the music out by 0.01 of volume every 0.01 s (at most once a frame); the tracks
// keep turning at volume 0. Without tracks it logs a warning and plays nothing; without an audio source
// on its object its start fails.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class AudioSource;
struct AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class MusicPlayer : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> music;  // shuffled in place at start

    void Start() override;
    void TurnOff();

    static void Describe(engine::TypeBuilder<MusicPlayer>& t);

private:
    void RefreshMusic();
    engine::Routine Play();
    engine::Routine VolumeOff();

    engine::Ref<engine::AudioSource> audioSource;
    int index = 0;  // the next track to play
    engine::RoutineHandle play{};
};
