/*
 * Drives at most one voice on the host's audio output. voice_ keeps the number of the last voice
 * started, even after its sound has ended, until Stop sets it to 0. Stop can therefore be called
 * repeatedly, as disabling and then destroying does.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Math.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

AudioOutput& AudioSource::Output() const {
    if (auto* out = services().Find<AudioOutput>()) return *out;
    // Made on first need and kept, since its voice numbers mean something only to the output that
    // gave them.
    if (!fallback_) fallback_ = std::make_unique<NullAudioOutput>(services().clock);
    return *fallback_;
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (voice_) Output().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioOutput& out = Output();
    if (voice_) out.Stop(voice_);
    voice_ = out.Play(*clip, volume_, loop);
}

void AudioSource::Stop() {
    if (!voice_) return;
    Output().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && Output().IsPlaying(voice_);
}

void AudioSource::Awake() {
    // The described field writes volume_ directly, past SetVolume's clamp.
    volume_ = Clamp01(volume_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("SetVolume", &AudioSource::SetVolume);
}

}  // namespace engine
