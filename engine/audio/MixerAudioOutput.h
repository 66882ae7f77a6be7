#pragma once
// Audio through SDL_mixer: every voice is a mixer channel playing a decoded clip (WAV or OGG, decoded on
// first play and kept). Works with SDL's "dummy" audio driver (SDL_AUDIODRIVER=dummy) where there is no
// sound card. The mixer library is opened by the first MixerAudioOutput, not linked.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

struct MixerCalls;

class MixerAudioOutput final : public AudioOutput {
public:
    // Throws std::runtime_error (naming SDL's reason) when the mixer library is not installed or no
    // audio device opens.
    MixerAudioOutput();
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    int ChannelOf(Voice voice) const;
    std::unique_ptr<MixerCalls> mix_;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::vector<Voice> channelVoice_;
    Voice next_ = 1;
};

}  // namespace engine
