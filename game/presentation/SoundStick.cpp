#include "game/presentation/SoundStick.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"

namespace {
constexpr float kMusicShare = 0.1f;  // of the effects' volume
}  // namespace

void SoundStick::Start() {
    _settings = &Settings::Of(scene());
    position = transform().Position().x;
    const float stored = services().Get<engine::Storage>().prefs.GetFloat(kKey, kNothingStored);
    if (!std::isfinite(stored))
        services().log.Warning("SoundStick on '" + gameObject().Path() +
                               "': the stored lever position is not a number; the lever stays where the scene "
                               "puts it");
    else if (stored != kNothingStored)
        SetX(stored);
    if (!(maxPosition > 0.0f))
        throw std::runtime_error("SoundStick on '" + gameObject().Path() +
                                 "': maxPosition must be above 0 (it is half the lever's travel)");
    if (!cam) throw std::runtime_error("SoundStick on '" + gameObject().Path() + "' needs its cam set");
    usable_ = true;
}

void SoundStick::SetX(float x) {
    engine::Vec3 p = transform().Position();
    p.x = x;
    transform().SetPosition(p);
}

void SoundStick::OnMouseDown() {
    _clicked = usable_;
}

void SoundStick::Update() {
    if (!_clicked || !cam) return;
    engine::RaycastHit hit;
    if (!services().Get<engine::PhysicsWorld>().Raycast(cam->PointerRay(), engine::PhysicsWorld::kUnlimited,
                                                        engine::LayerMask::Everything(), hit))
        return;
    const float x = engine::Clamp(hit.point.x, position - maxPosition, position + maxPosition);
    SetX(x);
    const float v = (position + maxPosition - x) / (2.0f * maxPosition);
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

void SoundStick::Describe(engine::TypeBuilder<SoundStick>& t) {
    t.Field("maxPosition", &SoundStick::maxPosition)
        .Field("cam", &SoundStick::cam)
        .PrivateField("position", &SoundStick::position)
        .PrivateField("_clicked", &SoundStick::_clicked);
}
