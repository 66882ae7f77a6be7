#pragma once
// Plays a clip. Volume is 0..1: SetVolume clamps into that range (so a fade that keeps lowering it
// ends at exactly 0). Playing again restarts the clip; a looping source plays until stopped. With
// playOnAwake the clip starts when the source is enabled; disabling or destroying the source stops it.
// In a host without audio the source keeps the timing of a null output.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;

    float Volume() const { return volume_; }
    void SetVolume(float v);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> c) { clip = std::move(c); }

    // Nothing happens without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    static void Describe(TypeBuilder<AudioSource>& t);

private:
    AudioOutput& Output() const;
    float volume_ = 1.0f;
    AudioOutput::Voice voice_ = 0;
    mutable std::unique_ptr<NullAudioOutput> fallback_;
};

}  // namespace engine
