#include "game/presentation/SoundStick.h"

#include <cmath>
#include <stdexcept>

#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"

namespace {
constexpr float kMusicShare = 0.1f;      // of the effects' volume
constexpr float kShortestTravel = 1.0f;  // pixels on the screen
// A change of the effects' volume by less than this is not one the lever moves for.
constexpr float kShown = 1e-3f;
}  // namespace

void SoundStick::Start() {
    _settings = &Settings::Of(scene());
    position = transform().Position().x;
    if (!(maxPosition > 0.0f))
        throw std::runtime_error("SoundStick on '" + gameObject().Path() +
                                 "': maxPosition must be above 0 (it is half the lever's travel)");
    const float stored = services().Get<engine::Storage>().prefs.GetFloat(kKey, kNothingStored);
    if (!std::isfinite(stored))
        services().log.Warning(
            "SoundStick on '" + gameObject().Path() +
            "': the stored lever position is not a number; the lever stays where the scene "
            "puts it");
    else if (stored != kNothingStored)
        SetX(Clamped(stored));
    else
        SetX(Clamped(XFor(_settings->EffectVolume())));
    if (!cam) throw std::runtime_error("SoundStick on '" + gameObject().Path() + "' needs its cam set");
    shownVolume_ = _settings->EffectVolume();
    usable_ = true;
}

float SoundStick::Clamped(float x) const {
    return engine::Clamp(x, position - maxPosition, position + maxPosition);
}

void SoundStick::SetX(float x) {
    engine::Vec3 p = transform().Position();
    p.x = x;
    transform().SetPosition(p);
}

void SoundStick::OnMouseDown() {
    _clicked = usable_;
    grabX_ = transform().Position().x;
    const engine::Vec3 pointer = services().input.PointerPosition();
    grabPointer_ = {pointer.x, pointer.y};
}

float SoundStick::FollowPointer() const {
    engine::Vec3 low = transform().Position(), high = low;
    low.x = position - maxPosition;
    high.x = position + maxPosition;
    const engine::Vec3 a = cam->WorldToScreenPoint(low), b = cam->WorldToScreenPoint(high);
    const engine::Vec2 along(b.x - a.x, b.y - a.y);
    const float length2 = glm::dot(along, along);
    // An end at or behind the camera plane has no usable projection, and a tiny length2 would blow
    // up the division.
    if (a.z <= 0.0f || b.z <= 0.0f || length2 < kShortestTravel * kShortestTravel) return grabX_;
    const engine::Vec3 pointer = services().input.PointerPosition();
    const float moved = glm::dot(engine::Vec2(pointer.x, pointer.y) - grabPointer_, along) / length2;
    return Clamped(grabX_ + moved * 2.0f * maxPosition);
}

void SoundStick::FollowVolume() {
    const float volume = _settings->EffectVolume();
    if (std::abs(volume - shownVolume_) <= kShown) return;
    shownVolume_ = volume;
    SetX(Clamped(XFor(volume)));
}

void SoundStick::Update() {
    if (!usable_) return;
    if (!_clicked) {
        FollowVolume();
        return;
    }
    const float x = FollowPointer();
    // Written only when it moves: a world position written back every frame would wander by its rounding.
    if (x != transform().Position().x) SetX(x);
    const float v = VolumeAt(x);
    shownVolume_ = v;
    _settings->ChangeEffectVolume(v);
    _settings->ChangeMusicVolume(v * kMusicShare);
}

void SoundStick::OnMouseUp() {
    if (!_clicked) return;
    _settings->SaveEffectVolume();
    _settings->SaveMusicVolume();
    services().Get<engine::Storage>().prefs.SetFloat(kKey, transform().Position().x);
    _clicked = false;
}

void SoundStick::Remember() {
    if (!usable_) return;
    FollowVolume();
    services().Get<engine::Storage>().prefs.SetFloat(kKey, transform().Position().x);
}

void SoundStick::Describe(engine::TypeBuilder<SoundStick>& t) {
    t.Field("maxPosition", &SoundStick::maxPosition)
        .Field("cam", &SoundStick::cam)
        .PrivateField("position", &SoundStick::position)
        .PrivateField("_clicked", &SoundStick::_clicked);
}
