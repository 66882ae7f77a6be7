#include "game/balldrop/PlayerMovement.h"

#include <algorithm>
#include <cmath>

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
constexpr float kNoWay = 1e3f;        // world units: a way out that is not one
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

engine::LayerMask Rings() {
    return engine::LayerMask::FromLayers({Torus::kLayer});
}

// How far the ball must go up, and how far down, to take a sphere of `body` (its radius and the clearance)
// out of the rings over the footprint point `q` (0: clear there; kNoWay: not that way).
struct WayOut {
    float up = 0.0f, down = 0.0f;
};

WayOut WayOutAt(engine::PhysicsWorld& world, const engine::Vec3& q, const engine::Vec3& down, float body) {
    engine::RaycastHit below, above;
    if (world.Raycast(q, down, kInsideReach, Rings(), below)) {
        // Inside a ring, the first face below is the ring's own underside, met from within.
        if (!game::FacesRay(below, down)) {
            const bool top =
                world.Raycast(q, -down, kInsideReach, Rings(), above) && !game::FacesRay(above, -down);
            return {top ? above.distance + body : kNoWay, below.distance + body};
        }
        if (below.distance < body) return {body - below.distance, kNoWay};
    }
    if (world.Raycast(q, -down, body, Rings(), above) && game::FacesRay(above, -down))
        return {kNoWay, body - above.distance};
    return {};
}
}  // namespace

void PlayerMovement::Push() {
    pushing = !pushing;
    _velocity = {0, downSpeed, 0};
    rebounding_ = false;
    if (pushing && firstHold_ == FirstHold::Ahead) firstHold_ = FirstHold::Holding;
    if (!pushing && firstHold_ == FirstHold::Holding) firstHold_ = FirstHold::Spent;
}

void PlayerMovement::FixedUpdate() {
    if (pushing && firstHold_ == FirstHold::Holding) ++heldSteps_;
    StepOutOfRing();
    if (_velocity.y <= 0.0f) Meet();
    Move();
    Fall();
}

float PlayerMovement::Reach() const {
    return std::max(rayLength, radius + 2.0f * kClear);
}

void PlayerMovement::Fall() {
    if (pushing && playable && !rebounding_) return;
    _velocity.y -= gravityMultiply;
    if (maxFallSpeed > 0.0f && _velocity.y < -maxFallSpeed) _velocity.y = -maxFallSpeed;
    if (rebounding_ && pushing && playable && _velocity.y <= downSpeed) {
        _velocity.y = downSpeed;
        rebounding_ = false;
    }
}

// Down, the step stops short of the nearest surface under the footprint, which the next step then meets.
void PlayerMovement::Move() {
    engine::Vec3 step = _velocity;
    if (step.y < 0.0f) {
        const engine::Vec3 down = -transform().Up();
        const game::FootHold below = game::CastFootprint(
            services().Get<engine::PhysicsWorld>(), game::FootprintOf(transform().Position(), down, radius),
            down, -step.y + radius + kClear, Rings(), Torus::kLayer);
        if (below.any) step.y = -std::clamp(below.nearest.distance - radius - kClear, 0.0f, -step.y);
    }
    transform().Translate(step);
}

void PlayerMovement::StepOutOfRing() {
    auto& world = services().Get<engine::PhysicsWorld>();
    const engine::Vec3 down = -transform().Up();
    const game::Footprint foot = game::FootprintOf(transform().Position(), down, radius);
    WayOut out;
    for (int k = 0; k < foot.count; ++k) {
        const WayOut at = WayOutAt(world, foot.points[static_cast<std::size_t>(k)], down, radius + kClear);
        out = {std::max(out.up, at.up), std::max(out.down, at.down)};
    }
    if (std::min(out.up, out.down) <= 0.0f || std::min(out.up, out.down) >= kNoWay) return;
    transform().Translate(out.up < out.down ? -down * out.up : down * out.down, engine::Space::World);
}

// What the footprint meets: the win platform, or a ring, at the centre's hit when the centre is over it.
void PlayerMovement::Meet() {
    const engine::Vec3 down = -transform().Up();
    const game::FootHold hold = game::CastFootprint(
        services().Get<engine::PhysicsWorld>(), game::FootprintOf(transform().Position(), down, radius), down,
        Reach(), engine::LayerMask::Default(), Torus::kLayer);
    if (!hold.any) return;
    const engine::RaycastHit& at = hold.centre ? hold.underCentre : hold.nearest;
    if (at.gameObject()->CompareTag("Win"))
        OnPlatform();
    else
        HitRing(*at.gameObject(), at, hold.centre);
}

void PlayerMovement::OnPlatform() {
    const bool heard = playable;  // the landing that wins is still heard
    if (playable) Win();
    Bounce();
    if (heard) DropSounds::Play(scene(), &DropSounds::bounce);
}

void PlayerMovement::HitRing(engine::GameObject& ring, const engine::RaycastHit& at, bool underCentre) {
    auto* own = GetComponent<engine::MeshRenderer>();
    if (auto* effect = GetComponent<SplashEffect>(); playable && effect && own && own->material())
        effect->Splash(own->material()->GetColor(), at.point);
    if (pushing) {
        auto* torus = ring.GetComponent<Torus>();
        if (!underCentre || !BlackAt(ring, at.textureCoord)) {
            if (torus) torus->Break(GameSettings::Of(scene()).brokeTimer);
            return;
        }
        if (!Forgiven()) return Lose();
        rebounding_ = true;
    }
    Land(ring, at);
}

bool PlayerMovement::BlackAt(const engine::GameObject& ring, const engine::Vec2& uv) const {
    const auto* torus = ring.GetComponent<Torus>();
    const auto& bare = torus ? torus->MainTexture() : nullptr;
    return bare && bare->GetPixel(static_cast<int>(uv.x * static_cast<float>(bare->Width())),
                                  static_cast<int>(uv.y * static_cast<float>(bare->Height()))) == kBlack;
}

bool PlayerMovement::Forgiven() const {
    const float step = services().clock.FixedDeltaTime();
    return firstHold_ == FirstHold::Holding && step > 0.0f &&
           static_cast<float>(heldSteps_) <= std::round(forgivenHold / step);
}

void PlayerMovement::Land(engine::GameObject& ring, const engine::RaycastHit& at) {
    Bounce();
    if (!playable) return;
    DropSounds::Play(scene(), &DropSounds::bounce);
    const auto painted = PaintedTextureOf(ring);
    if (!painted || splash.empty()) return;
    const auto& stamp =
        splash[static_cast<std::size_t>(services().random.Range(0, static_cast<int>(splash.size())))];
    if (stamp) TexturePaint::PaintTexture(*painted, at.textureCoord, *stamp);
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
        .Field("radius", &PlayerMovement::radius)
        .Field("forgivenHold", &PlayerMovement::forgivenHold)
        .Operation("Push", &PlayerMovement::Push)
        .ExecutionOrder(kAfterTheRings);
}
