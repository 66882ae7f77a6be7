#include "game/shop/ShopTrip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/CamController.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/shop/MoveObject.h"

namespace {

// Throws instead of returning null. ToShop and ToWorkbench call it first, so a missing MoveObject
// shows up before anything is paused or hidden.
MoveObject& GlideOf(const ShopTrip& trip) {
    auto* m = trip.GetComponent<MoveObject>();
    if (!m)
        throw std::runtime_error("ShopTrip on '" + trip.gameObject().Path() +
                                 "' needs a MoveObject beside it");
    return *m;
}

}  // namespace

void ShopTrip::Pause(bool paused) {
    for (auto& c : pause)
        if (c) c->SetEnabled(!paused);
}

void ShopTrip::ToShop() {
    MoveObject& glide = GlideOf(*this);
    if (!away_) {
        away_ = true;
        returning_ = false;
        StopAllRoutines();
        homePosition_ = transform().LocalPosition();
        homeRotation_ = transform().LocalRotation();
        Pause(true);
        WorkshopSounds::Play(scene(), &WorkshopSounds::shopArrival);
        hidden_.clear();
        for (auto& o : hide)
            if (o && o->ActiveSelf()) {
                o->SetActive(false);
                hidden_.push_back(o);
            }
    }
    glide.newPosition = shopPosition;
    glide.newRotation = shopRotation;
}

void ShopTrip::ToWorkbench() {
    MoveObject& glide = GlideOf(*this);
    if (!away_) return;
    away_ = false;
    returning_ = true;
    const engine::Transform* parent = transform().Parent();
    // The glide works in world space, so the local home is converted through the parent as it
    // stands now. Under an unturned, unscaled parent at (0, 1, 0), home (0, 0, -3) becomes (0, 1,
    // -3). The parent's rotation must stay on the left of the product.
    glide.newPosition = parent ? parent->TransformPoint(homePosition_) : homePosition_;
    glide.newRotation = engine::QuatToEuler(parent ? parent->Rotation() * homeRotation_ : homeRotation_);
    for (auto& o : hidden_)
        if (o) o->SetActive(true);
    hidden_.clear();
    StartRoutine(WakeOnArrival());
}

engine::Routine ShopTrip::WakeOnArrival() {
    MoveObject& glide = GlideOf(*this);
    while (!glide.Arrived()) co_await engine::NextFrame{};
    // Its last steps would pull the camera to a place in the world while the orbit turns its pivot.
    glide.StopAllRoutines();
    // Exactly home again, so that the orbit goes on from where it was.
    transform().SetLocalPosition(homePosition_);
    transform().SetLocalRotation(homeRotation_);
    Pause(false);
    returning_ = false;
}

// Takes the larger of the half height and the half width converted to height. With the default
// area and depth, a 1000 x 2000 window has aspect 0.5, so half is max(1.1, 0.62 / 0.5) = 1.24 and
// the angle about 42.4 degrees; in a square window the height decides, with about 37.9. The floors
// of 0.01 keep the divisions away from zero.
float ShopTrip::ShopFieldOfView(const engine::Vec2& screen) const {
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    const float half = std::max(shopArea.y * 0.5f, shopArea.x * 0.5f / std::max(aspect, 0.01f));
    return 2.0f * std::atan(half / std::max(shopAreaDepth, 0.01f)) / engine::kDegToRad;
}

void ShopTrip::Update() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || (!away_ && !returning_)) return;
    // Stays the target on a return without a CamController, so nothing changes then.
    float target = camera->fieldOfView;
    if (away_)
        target = ShopFieldOfView(services().settings.ScreenSize());
    else if (const auto* orbit = GetComponent<CamController>())
        target = orbit->defaultFOV();
    // The exponential makes the easing independent of the frame rate: at rate 5, one frame of 0.1
    // s covers 39% of the difference, and so do two of 0.05 s together.
    const float share = 1.0f - std::exp(-fieldOfViewEase * services().clock.DeltaTime());
    camera->fieldOfView += (target - camera->fieldOfView) * share;
}

void ShopTrip::Describe(engine::TypeBuilder<ShopTrip>& t) {
    t.Field("shopPosition", &ShopTrip::shopPosition)
        .Field("shopRotation", &ShopTrip::shopRotation)
        .Field("pause", &ShopTrip::pause)
        .Field("hide", &ShopTrip::hide)
        .Field("shopArea", &ShopTrip::shopArea)
        .Field("shopAreaDepth", &ShopTrip::shopAreaDepth)
        .Field("fieldOfViewEase", &ShopTrip::fieldOfViewEase)
        .Operation("ToShop", &ShopTrip::ToShop)
        .Operation("ToWorkbench", &ShopTrip::ToWorkbench);
}
