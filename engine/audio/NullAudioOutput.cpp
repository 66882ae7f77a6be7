/*
 * Makes no sound and keeps voices by time alone: Play notes the clock's unscaled time, and a voice
 * counts as playing until its clip's length has passed.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

namespace engine {

AudioOutput::Voice NullAudioOutput::Play(const AudioClip& clip, float, bool loop) {
    // Voices that ran out stay listed until this sweep, so finished ones do not pile up from one
    // Play to the next.
    std::erase_if(voices_, [this](const Playing& p) { return !IsPlaying(p.voice); });
    const Voice v = next_++;
    voices_.push_back({v, clock_.UnscaledTime(), clip.length, loop});
    return v;
}

void NullAudioOutput::Stop(Voice voice) {
    std::erase_if(voices_, [voice](const Playing& p) { return p.voice == voice; });
}

const NullAudioOutput::Playing* NullAudioOutput::Find(Voice voice) const {
    for (const Playing& p : voices_)
        if (p.voice == voice) return &p;
    return nullptr;
}

bool NullAudioOutput::IsPlaying(Voice voice) const {
    const Playing* p = Find(voice);
    return p && p->length > 0.0f && (p->loop || clock_.UnscaledTime() - p->start < p->length);
}

}  // namespace engine
