#pragma once
// Audio through SDL_mixer: every voice is a mixer channel playing a decoded clip (WAV or OGG, decoded on
// first play and kept). Works with SDL's "dummy" audio driver (SDL_AUDIODRIVER=dummy) where there is no
// sound card, and with its "disk" driver, which writes the device's samples to a file. The mixer library
// is opened by the first MixerAudioOutput, not linked.
// The device is 44.1 kHz stereo with 32-bit float samples (SDL converts them for the sound card): the sum
// of the voices does not saturate there, and a Limiter keeps it within full scale however many voices
// overlap, so the output never clips.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

struct MixerCalls;

class Limiter;

class MixerAudioOutput final : public AudioOutput {
public:
    static constexpr int kDeviceRate = 44100;  // samples per second, asked of the device
    static constexpr int kDeviceChannels = 2;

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
    void QuitAudio();
    Mix_Chunk* Chunk(const AudioClip& clip);
    int ChannelOf(Voice voice) const;
    std::unique_ptr<MixerCalls> mix_;
    std::unique_ptr<Limiter> limiter_;  // fed by the audio thread until the device closes
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::vector<Voice> channelVoice_;
    Voice next_ = 1;
};

}  // namespace engine
