#include "engine/physics/PointerPressSystem.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

namespace engine {

bool PointerPresses::TakenOver(const Camera& camera) const {
    if (!active_) return false;
    if (covered_) return true;
    const Camera* took = camera_.get();
    if (!took || took == &camera) return false;
    // Drawn after `camera` means nearer the top; a `camera` that does not draw now is under everything.
    for (const Camera* c : Camera::TopFirst(camera.scene())) {
        if (c == took) return true;
        if (c == &camera) return false;
    }
    return true;
}

PointerPressSystem::Landing PointerPressSystem::LandingAt(Services& s, const Scene& scene,
                                                          const Vec2& point) {
    const OverlayPasses* overlays = s.Find<OverlayPasses>();
    if (overlays && overlays->Covers(scene, point)) return {true, nullptr, nullptr};
    for (Camera* cam : Camera::TopFirst(scene)) {
        RaycastHit hit;
        const float reach = cam->farClip - cam->nearClip;
        if (s.Get<PhysicsWorld>().Raycast(cam->ScreenPointToRay(point), reach, LayerMask::SeenBy(*cam), hit))
            return {false, hit.gameObject(), cam};
    }
    return {};
}

GameObject* PointerPressSystem::ObjectAt(Services& s, const Scene& scene, const Vec2& point) {
    return LandingAt(s, scene, point).object;
}

void PointerPressSystem::Send(Scene& scene, GameObject& object, Event event) {
    // Handlers may add or destroy components, so the loop runs over references taken beforehand
    // and checks each one again just before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.Components()) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        if (!c || !c->IsActiveAndEnabled() || c->DestroyRequested()) continue;
        switch (event) {
            case Event::Down:
                scene.Guard(*c, "OnMouseDown", [c] { c->OnMouseDown(); });
                break;
            case Event::Drag:
                scene.Guard(*c, "OnMouseDrag", [c] { c->OnMouseDrag(); });
                break;
            case Event::Up:
                scene.Guard(*c, "OnMouseUp", [c] { c->OnMouseUp(); });
                break;
        }
    }
}

void PointerPressSystem::PointerEvents(Services& s, Scene& scene) {
    if (pressed_ && pressed_->DestroyRequested()) pressed_ = nullptr;
    const Input& in = s.input;
    PointerPresses* owner = s.Find<PointerPresses>();
    if (owner && !in.PointerPressed() && !in.PointerHeld() && !in.PointerReleased()) owner->Clear();
    if (in.PointerPressed()) {
        if (GameObject* earlier = pressed_.get()) Send(scene, *earlier, Event::Up);
        const Landing landing = LandingAt(s, scene, Vec2(in.PointerPosition()));
        if (owner) {
            owner->active_ = true;
            owner->covered_ = landing.covered;
            owner->camera_ = landing.camera;
        }
        pressed_ = landing.object;
        if (GameObject* o = pressed_.get()) Send(scene, *o, Event::Down);
        if (in.PointerHeld()) return;
    }
    GameObject* o = pressed_.get();
    if (!o) return;
    if (in.PointerHeld()) {
        Send(scene, *o, Event::Drag);
        return;
    }
    pressed_ = nullptr;
    Send(scene, *o, Event::Up);
}

void PointerPressSystem::SceneUnloading(Services& s, Scene&) {
    pressed_ = nullptr;
    if (auto* owner = s.Find<PointerPresses>()) owner->Clear();
}

}  // namespace engine
