#include "engine/audio/AudioOutput.h"

namespace engine {

AudioOutput::Voice NullAudioOutput::Play(const AudioClip& clip, float, bool loop) {
    std::erase_if(voices_, [this](const auto& kv) { return !IsPlaying(kv.first); });
    const Voice v = next_++;
    voices_[v] = {clock_.UnscaledTime(), clip.length, loop};
    return v;
}

bool NullAudioOutput::IsPlaying(Voice voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Playing& p = it->second;
    return p.length > 0.0f && (p.loop || clock_.UnscaledTime() - p.start < p.length);
}

}  // namespace engine
