#pragma once
// Where audio sources play, as a host service: the SDL_mixer device or, headless, a null output that
// keeps the same timing (a voice plays for its clip's length; a looping voice until stopped) by the
// host's unscaled clock. Volumes are 0..1.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Services.h"

namespace engine {

class AudioOutput : public Service {
public:
    using Voice = std::uint64_t;  // 0 is no voice

    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Holds every voice where it is (paused) or lets them go on. The null output needs nothing: its time
    // is the host's unscaled clock, which stands still while the host is paused.
    virtual void SetPaused(bool) {}
};

class NullAudioOutput final : public AudioOutput {
public:
    explicit NullAudioOutput(const Clock& clock) : clock_(clock) {}
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice, float) override {}

private:
    struct Playing {
        Voice voice;
        double start;
        float length;
        bool loop;
    };
    const Clock& clock_;
    const Playing* Find(Voice voice) const;
    // A few voices at a time: a list that keeps its room, so that playing a sound allocates nothing.
    std::vector<Playing> voices_;
    Voice next_ = 1;
};

}  // namespace engine
