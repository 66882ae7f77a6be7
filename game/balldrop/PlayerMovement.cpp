#include "game/balldrop/PlayerMovement.h"

#include "engine/core/Texture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/CameraController.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/SplashEffect.h"
#include "game/balldrop/TexturePaint.h"
#include "game/balldrop/Torus.h"

namespace {
constexpr int kRingLayer = 8;
const engine::Color kBlack{0, 0, 0, 1};

LevelCondition* ConditionOf(const engine::Scene& scene) {
    engine::GameObject* manager = scene.Find("LevelManager");
    return manager ? manager->GetComponent<LevelCondition>() : nullptr;
}

std::shared_ptr<engine::Texture> PaintedTextureOf(engine::GameObject& ring) {
    auto* renderer = ring.GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->material() : nullptr;
    return material ? material->MainTexture() : nullptr;
}
}  // namespace

void PlayerMovement::Push() {
    pushing = !pushing;
    _velocity = {0, downSpeed, 0};
}

void PlayerMovement::FixedUpdate() {
    engine::RaycastHit hit;
    const engine::Vec3 down = -transform().Up();
    if (services().Get<engine::PhysicsWorld>().Raycast(transform().Position(), down, rayLength,
                                                       engine::LayerMask::Default(), hit) &&
        hit.gameObject()->Layer() == kRingLayer) {
        if (hit.gameObject()->CompareTag("Win")) {
            if (playable) Win();
            Bounce();
        } else {
            HitRing(*hit.gameObject(), hit.point, hit.textureCoord);
        }
    }
    transform().Translate(_velocity);
    if (!(pushing && playable)) _velocity -= engine::Vec3(0, gravityMultiply, 0);
}

void PlayerMovement::HitRing(engine::GameObject& ring, const engine::Vec3& point, const engine::Vec2& uv) {
    auto* own = GetComponent<engine::MeshRenderer>();
    if (auto* effect = GetComponent<SplashEffect>(); effect && own && own->material())
        effect->Splash(own->material()->GetColor(), point);
    const auto painted = PaintedTextureOf(ring);
    auto* torus = ring.GetComponent<Torus>();
    if (pushing) {
        const auto& bare = torus ? torus->MainTexture() : nullptr;
        if (bare && bare->GetPixel(static_cast<int>(uv.x * static_cast<float>(bare->Width())),
                                   static_cast<int>(uv.y * static_cast<float>(bare->Height()))) == kBlack)
            Lose();
        else if (torus)
            torus->Break(GameSettings::Of(scene()).brokeTimer);
        return;
    }
    Bounce();
    if (painted && !splash.empty()) {
        const auto& stamp =
            splash[static_cast<std::size_t>(services().random.Range(0, static_cast<int>(splash.size())))];
        if (stamp) TexturePaint::PaintTexture(*painted, uv, *stamp);
    }
}

void PlayerMovement::StopCamera() {
    if (engine::Camera* cam = engine::Camera::Main(scene()))
        if (auto* follow = cam->GetComponent<CameraController>()) follow->SetEnabled(false);
}

void PlayerMovement::Win() {
    if (LevelCondition* condition = ConditionOf(scene())) condition->Win();
    StopCamera();
    playable = false;
}

void PlayerMovement::Lose() {
    if (LevelCondition* condition = ConditionOf(scene())) condition->Lose();
    StopCamera();
    scene().Destroy(gameObject());
}

void PlayerMovement::Describe(engine::TypeBuilder<PlayerMovement>& t) {
    t.Field("downSpeed", &PlayerMovement::downSpeed)
        .Field("gravityMultiply", &PlayerMovement::gravityMultiply)
        .Field("bouncy", &PlayerMovement::bouncy)
        .Field("splash", &PlayerMovement::splash)
        .Field("rayLength", &PlayerMovement::rayLength)
        .Operation("Push", &PlayerMovement::Push);
}
