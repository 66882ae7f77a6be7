/*
 * Shuffles the track list once, then loops through it in a routine that sleeps for each track's
 * length. TurnOff starts a second routine that lowers the volume and leaves the playing routine
 * running.
 */
#include "game/presentation/MusicPlayer.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Transpositions.h"

namespace {
constexpr float kFadeStep = 0.01f;     // volume
constexpr float kFadeSeconds = 0.01f;  // between two steps
}  // namespace

void MusicPlayer::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource)
        throw std::runtime_error("MusicPlayer on '" + gameObject().Path() +
                                 "' needs an AudioSource on its object to play through");
    // Returning here keeps Play from starting on an empty list, where its indexing and its modulo
    // by the list size would be invalid.
    if (music.empty()) {
        services().log.Warning("MusicPlayer on '" + gameObject().Path() +
                               "' has no tracks in its music list; the scene stays silent");
        return;
    }
    RefreshMusic();
    audioSource->SetClip(music[static_cast<std::size_t>(index)]);
    play = StartRoutine(Play());
}

void MusicPlayer::RefreshMusic() {
    game::RandomTranspositions(music, services().random);
}

engine::Routine MusicPlayer::Play() {
    for (;;) {
        const auto& track = music[static_cast<std::size_t>(index)];
        audioSource->SetClip(track);
        audioSource->Play();
        // Advanced before the wait, so index already names the following track while this one
        // plays; with three tracks it runs 0, 1, 2, 0.
        index = (index + 1) % static_cast<int>(music.size());
        // An empty entry has no length and waits zero seconds before the next track.
        co_await engine::WaitSeconds{track ? track->length : 0.0f};
    }
}

void MusicPlayer::TurnOff() {
    if (audioSource) StartRoutine(VolumeOff());
}

engine::Routine MusicPlayer::VolumeOff() {
    // From full volume the fade takes about 100 steps, so at least about a second.
    while (audioSource && audioSource->Volume() > 0.0f) {
        audioSource->SetVolume(audioSource->Volume() - kFadeStep);
        co_await engine::WaitSeconds{kFadeSeconds};
    }
}

void MusicPlayer::Describe(engine::TypeBuilder<MusicPlayer>& t) {
    t.Field("music", &MusicPlayer::music)
        .PrivateField("index", &MusicPlayer::index)
        .Operation("TurnOff", &MusicPlayer::TurnOff);
}
