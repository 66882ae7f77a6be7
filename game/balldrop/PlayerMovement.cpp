/*
 * Runs the ball's physics step. FixedUpdate first frees the ball from a ring that has turned into
 * it, then casts a ray down, lets a hit change the velocity, moves by that velocity and applies
 * gravity last. The pushing and playable flags steer this: a push in a playable level skips
 * gravity, and pushing makes HitRing break the ring or lose instead of bouncing. Push itself only
 * changes state, which the next step picks up.
 */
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
#include "game/balldrop/DropSounds.h"
#include "game/balldrop/FacingRay.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/RotateCameraEffect.h"
#include "game/balldrop/SplashEffect.h"
#include "game/balldrop/TexturePaint.h"
#include "game/balldrop/Torus.h"

namespace {
const engine::Color kBlack{0, 0, 0, 1};
constexpr float kInsideReach = 1.0f;  // world units: no ring is thicker
constexpr float kClear = 1e-3f;       // world units the ball is set out beyond a ring's face
// The ball steps after the rings have turned, so that at the end of a physics step it never stands in one.
constexpr int kAfterTheRings = 100;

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
    // The press and the release both set downSpeed, so a released ball falls on from the push
    // speed and gravity then adds to it.
    pushing = !pushing;
    _velocity = {0, downSpeed, 0};
}

void PlayerMovement::FixedUpdate() {
    // Must come before the ray: from inside a ring, CastFacing passes through that ring's
    // underside and would miss the ring altogether.
    StepOutOfRing();
    engine::RaycastHit hit;
    const engine::Vec3 down = -transform().Up();
    if (game::CastFacing(services().Get<engine::PhysicsWorld>(), transform().Position(), down, rayLength,
                         engine::LayerMask::Default(), hit) &&
        hit.gameObject()->Layer() == Torus::kLayer) {
        if (hit.gameObject()->CompareTag("Win")) {
            // Win clears playable, so later landings on the platform only bounce.
            if (playable) Win();
            Bounce();
            DropSounds::Play(scene(), &DropSounds::bounce);
        } else {
            HitRing(*hit.gameObject(), hit.point, hit.textureCoord);
        }
    }
    // A bounce takes effect in this same step: with the defaults the ball moves up 1.0 now, and
    // Fall leaves 0.95 for the next step.
    transform().Translate(_velocity);
    if (!(pushing && playable)) Fall();
}

void PlayerMovement::Fall() {
    _velocity.y -= gravityMultiply;
    // Only downward speed is limited; the upward velocity of a bounce is untouched.
    if (maxFallSpeed > 0.0f && _velocity.y < -maxFallSpeed) _velocity.y = -maxFallSpeed;
}

void PlayerMovement::StepOutOfRing() {
    auto& world = services().Get<engine::PhysicsWorld>();
    const auto rings = engine::LayerMask::FromLayers({Torus::kLayer});
    const engine::Vec3 p = transform().Position(), down = -transform().Up();
    engine::RaycastHit below, above;
    // Inside a ring, the first face below is the ring's own underside, met from within.
    if (!world.Raycast(p, down, kInsideReach, rings, below) || game::FacesRay(below, down)) return;
    // The top counts only if it too is met from within and is strictly nearer: with 0.05 above and
    // 0.1 below the ball moves up 0.051, otherwise down 0.101.
    const bool topIsNearer = world.Raycast(p, -down, kInsideReach, rings, above) &&
                             !game::FacesRay(above, -down) && above.distance < below.distance;
    const engine::Vec3 out =
        topIsNearer ? -down * (above.distance + kClear) : down * (below.distance + kClear);
    // The offset is built from world directions, unlike _velocity, which is in the ball's own
    // frame.
    transform().Translate(out, engine::Space::World);
}

void PlayerMovement::HitRing(engine::GameObject& ring, const engine::Vec3& point, const engine::Vec2& uv) {
    auto* own = GetComponent<engine::MeshRenderer>();
    if (auto* effect = GetComponent<SplashEffect>(); effect && own && own->material())
        effect->Splash(own->material()->GetColor(), point);
    const auto painted = PaintedTextureOf(ring);
    auto* torus = ring.GetComponent<Torus>();
    if (pushing) {
        // Black is looked up in the unpainted texture, so a dark splash stamped by an earlier
        // bounce cannot lose the level. A uv.x of 0.25 on a texture 512 wide reads pixel column
        // 128.
        const auto& bare = torus ? torus->MainTexture() : nullptr;
        if (bare && bare->GetPixel(static_cast<int>(uv.x * static_cast<float>(bare->Width())),
                                   static_cast<int>(uv.y * static_cast<float>(bare->Height()))) == kBlack)
            Lose();
        else if (torus)
            torus->Break(GameSettings::Of(scene()).brokeTimer);
        // Leaves without a bounce, so a pushed ball keeps its speed through the ring.
        return;
    }
    Bounce();
    DropSounds::Play(scene(), &DropSounds::bounce);
    // The stamp goes onto the texture the renderer shows, not the one tested for black. The empty
    // check keeps the draw below from indexing a list with no entries.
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
    RotateCameraEffect::Upright(scene());
    // From here on gravity applies even while the pointer is held down.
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
        .Field("maxFallSpeed", &PlayerMovement::maxFallSpeed)
        .Operation("Push", &PlayerMovement::Push)
        .ExecutionOrder(kAfterTheRings);
}
