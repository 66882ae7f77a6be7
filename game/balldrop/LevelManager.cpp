#include "game/balldrop/LevelManager.h"

#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/Effect.h"
#include "game/balldrop/EffectTorus.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/TorusForm.h"

namespace {
constexpr int kPowerUpOneIn = 100;
constexpr float kBarEndAbovePlatform = 1.0f;

void Tint(engine::GameObject& o, const engine::Color& c) {
    auto* renderer = o.GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->material()) renderer->material()->SetColor(c);
}
}  // namespace

// Needs a filled toruses list, which Start ensures before the first call. Range leaves out its
// upper bound, so the draw is a valid index.
const engine::Prefab& LevelManager::AnyTorus() {
    const auto& t =
        toruses[static_cast<std::size_t>(services().random.Range(0, static_cast<int>(toruses.size())))];
    if (!t)
        throw std::runtime_error("LevelManager on '" + gameObject().Path() +
                                 "': a ring form lists an empty template");
    return *t;
}

void LevelManager::Start() {
    const GameSettings& settings = GameSettings::Of(scene());
    services().scenes.SetTargetFrameRate(settings.fps);
    if (torusForms.empty())
        throw std::runtime_error("LevelManager on '" + gameObject().Path() + "' has no ring forms");
    const auto& form =
        torusForms[static_cast<std::size_t>(services().random.Range(0, static_cast<int>(torusForms.size())))];
    if (!form || form->toruses.empty())
        throw std::runtime_error("LevelManager on '" + gameObject().Path() +
                                 "': a ring form has no ring templates");
    toruses = form->toruses;
    const auto* themes = GetComponent<DropTower::ColorChanger>();
    _torusColor = themes ? themes->colors.Toruses : settings.colors.Toruses;
    _lastPosition = transform().Position();
    _lastRotaion = AnyTorus().root.rotation;
    _rotateSpeed = -settings.rotationSpeed;
    for (int layer = 0; layer < std::max(layerCount, 1); ++layer) {
        const engine::Prefab& torus = AnyTorus();  // drawn before the speed, in every compiler's order
        SpawnTorusLayer(_lastPosition, torus, layerTorusCount, LayerSpeed());
    }
    if (win) scene().Instantiate(*win, _lastPosition, engine::Quat(1, 0, 0, 0));
    if (auto* score = GetComponent<ScoreController>()) score->SetEnd(_lastPosition.y + kBarEndAbovePlatform);
    StretchColumn();
}

void LevelManager::StretchColumn() {
    if (!column) return;
    engine::Transform& t = column->transform();
    // The top must be worked out before the column moves: a foot at 0 with scale 10 and a last
    // position of -75 give a top of 10 and a new scale of 85.
    const float top = t.Position().y + t.LocalScale().y;
    t.SetPosition({t.Position().x, _lastPosition.y, t.Position().z});
    t.SetLocalScale({t.LocalScale().x, top - _lastPosition.y, t.LocalScale().z});
}

float LevelManager::LayerSpeed() {
    float speed = _rotateSpeed;
    if (counterTurn > 0.0f && services().random.Value() < counterTurn) speed = -speed;
    if (speedSpread > 0.0f) speed *= 1.0f + speedSpread * services().random.Range(-1.0f, 1.0f);
    return speed;
}

void LevelManager::SpawnTorusLayer(engine::Vec3 p, const engine::Prefab& torus, int count, float speed) {
    // Wound with its rings' turn, a layer's gaps would come under a falling ball one after the other.
    const float wind = speed * _rotateSpeed < 0.0f ? -angle : angle;
    engine::Vec3 r = _lastRotaion;
    for (int i = 0; i < count; ++i) {
        SpawnTorus(torus, p, engine::EulerToQuat(r), speed);
        r.y += wind;
        p.y -= stepLength;
    }
    _lastRotaion = r + engine::Vec3(0, 180.0f * static_cast<float>(services().random.Range(0, 2)), 0);
    _lastPosition = p;
}

void LevelManager::SpawnTorus(const engine::Prefab& torus, const engine::Vec3& position,
                              const engine::Quat& rotation, float speed) {
    engine::GameObject& ring = scene().Instantiate(torus, position, rotation);
    if (auto* t = ring.GetComponent<Torus>()) t->SetSpeed(speed);
    Tint(ring, _torusColor);
    SetEffect(ring, speed);
}

void LevelManager::SetEffect(engine::GameObject& ring, float speed) {
    // Only a draw of 0 out of 0 to 99 goes on.
    if (services().random.Range(0, kPowerUpOneIn) > 0) return;
    // Looked up before the new component is added, so that the search cannot return the new one.
    Torus* plain = ring.GetComponent<Torus>();
    auto& powerUp = ring.AddComponent<EffectTorus>();
    powerUp.SetSpeed(speed);
    powerUp.effect = effect;
    powerUp.Create();
    if (plain) {
        powerUp.SetMainTexture(plain->MainTexture());  // the unpainted texture, not the copy it installed
        // The old component may outlast the request to destroy it, so it is stopped first;
        // otherwise both could turn the ring.
        plain->SetSpeed(0.0f);
        scene().Destroy(*plain);
    }
    // Replaces the theme colour that SpawnTorus has just applied.
    Tint(ring, engine::Color{1, 1, 1, 1});
}

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("torusForms", &LevelManager::torusForms)
        .Field("effect", &LevelManager::effect)
        .Field("win", &LevelManager::win)
        .Field("layerCount", &LevelManager::layerCount)
        .Field("layerTorusCount", &LevelManager::layerTorusCount)
        .Field("angle", &LevelManager::angle)
        .Field("stepLength", &LevelManager::stepLength)
        .Field("counterTurn", &LevelManager::counterTurn)
        .Field("speedSpread", &LevelManager::speedSpread)
        .Field("column", &LevelManager::column);
}
