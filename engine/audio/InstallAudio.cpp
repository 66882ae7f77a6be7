#include "engine/audio/InstallAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Host.h"
#include "engine/scene/HostSystem.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.RegisterDescribed<AudioSource>("AudioSource");
}

static std::unique_ptr<AudioOutput> MakeOutput(Services& s, bool nullBackend) {
    if (nullBackend) return std::make_unique<NullAudioOutput>(s.clock);
    // The mixer's constructor throws when the library or the device cannot be opened; catching
    // that here lets installation go on with the null output.
    try {
        return std::make_unique<MixerAudioOutput>();
    } catch (const std::exception& e) {
        s.log.Warning(std::string(e.what()) + "; sounds are silent");
        return std::make_unique<NullAudioOutput>(s.clock);
    }
}

// Holds the sound while the host is paused (its window in the background) and lets it go on after.
class AudioPause final : public HostSystem {
public:
    void EndFrame(Services& s) override {
        // Compared with the state last passed on, so the output hears only of changes, not of
        // every frame.
        if (s.scenes.Paused() == paused_) return;
        paused_ = s.scenes.Paused();
        if (auto* output = s.Find<AudioOutput>()) output->SetPaused(paused_);
    }

private:
    bool paused_ = false;
};

void InstallAudio(Host& host, bool nullBackend) {
    Services& s = host.services();
    // A sound file that cannot be read or fails the checks of SoundHeader.h is bad data, not a reason to
    // refuse the scene: it is named in a warning and plays as silence.
    s.assets.SetLoader<AudioClip>([&s](const std::filesystem::path& f, const std::string& n) {
        try {
            return std::make_shared<AudioClip>(AudioClip::Load(f, n));
        } catch (const AssetError& e) {
            s.log.Warning(std::string(e.what()) + "; it plays as silence");
            return std::make_shared<AudioClip>(AudioClip::Silent(n));
        }
    });
    s.Add<AudioOutput>(MakeOutput(s, nullBackend));
    host.AddSystem(std::make_unique<AudioPause>());
}

}  // namespace engine
