#pragma once
// A user-interface slider that sets one of Settings' volumes: `channel` Effects (every effect source, as
// Settings::ChangeEffectVolume) or Music. Its value is the volume itself, held within the slider's range
// (the scene gives the music slider the lever's top music volume as its maximum, so that both sliders are
// full when the lever is at its loud end). Apply (the slider's onValueChanged) sets the volume; every
// frame the slider shows the volume as it is, so it follows the volume lever. At the release of a press
// on it, both volumes are stored, as the lever stores them, and the lever stores where it now stands
// (SoundStick::Remember), so that the two agree after a restart.
// Needs a Slider on its object; without one it does nothing.
#include "engine/scene/Component.h"

class Settings;
class SoundStick;
namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

class VolumeSlider : public engine::Component {
public:
    enum class Channel { Effects, Music };
    Channel channel = Channel::Effects;

    void Start() override;
    void Update() override;
    void OnPointerUp(const engine::PointerEventData&) override;
    void Apply();
    // The volume this slider sets, as it is now.
    float Volume() const;

    static void Describe(engine::TypeBuilder<VolumeSlider>& t);

private:
    void Show();
    engine::Ref<Settings> settings_;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<SoundStick> lever_;
};
