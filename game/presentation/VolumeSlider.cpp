#include "game/presentation/VolumeSlider.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/presentation/SoundStick.h"
#include "game/state/Settings.h"

namespace {
// Below this the slider already shows the volume: rewriting it would only redraw it.
constexpr float kSliderShows = 1e-4f;
}  // namespace

void VolumeSlider::Start() {
    settings_ = &Settings::Of(scene());
    slider_ = GetComponent<engine::Slider>();
    lever_ = scene().FindObjectOfType<SoundStick>();
    if (!slider_)
        services().log.Warning("VolumeSlider on '" + gameObject().Path() +
                               "' has no Slider; it does nothing");
    Show();
}

float VolumeSlider::Volume() const {
    if (!settings_) return 0.0f;
    return channel == Channel::Effects ? settings_->EffectVolume()
                                       : (settings_->music ? settings_->music->Volume() : 0.0f);
}

void VolumeSlider::Show() {
    if (!slider_) return;
    const float shown = engine::Clamp(Volume(), slider_->minValue, slider_->maxValue);
    if (std::abs(slider_->Value() - shown) > kSliderShows) slider_->SetValueWithoutNotify(shown);
}

void VolumeSlider::Update() {
    Show();
}

void VolumeSlider::Apply() {
    if (!slider_ || !settings_) return;
    if (channel == Channel::Effects)
        settings_->ChangeEffectVolume(slider_->Value());
    else
        settings_->ChangeMusicVolume(slider_->Value());
}

void VolumeSlider::OnPointerUp(const engine::PointerEventData&) {
    if (!settings_) return;
    settings_->SaveEffectVolume();
    settings_->SaveMusicVolume();
    if (lever_) lever_->Remember();
}

void VolumeSlider::Describe(engine::TypeBuilder<VolumeSlider>& t) {
    t.Field("channel", &VolumeSlider::channel).Operation("Apply", &VolumeSlider::Apply);
}
