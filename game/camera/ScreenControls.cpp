#include "game/camera/ScreenControls.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VisibleBounds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {

// The screen box of world bounds; false for bounds reaching behind the camera, which it does not show as a
// box (the world's objects far round the orbit, or the shop's while the camera is at the workbench).
bool OnScreen(const engine::Camera& cam, const engine::Vec3& lo, const engine::Vec3& hi,
              const engine::Vec2& screen, std::vector<engine::CardBox>& out) {
    engine::Vec2 a(1e30f), b(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const engine::Vec3 p = cam.WorldToScreenPoint(corner, screen);
        if (p.z < cam.nearClip) return false;
        a = glm::min(a, engine::Vec2(p));
        b = glm::max(b, engine::Vec2(p));
    }
    out.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    return true;
}

// The block a label's text takes, in its object's plane: a line is characterSize high, a letter about 0.6
// of that wide. Which way the letters run depends on the side it is read from, so a label anchored at an
// end counts both ways.
bool LabelBounds(const engine::TextMesh& label, engine::Vec3& lo, engine::Vec3& hi) {
    std::size_t lines = 1, longest = 0, run = 0;
    for (const unsigned char ch : label.text) {
        if (ch == '\n') {
            ++lines;
            run = 0;
        } else if ((ch & 0xC0) != 0x80) {
            longest = std::max(longest, ++run);
        }
    }
    if (longest == 0) return false;
    const float cs = label.characterSize, w = 0.6f * cs * static_cast<float>(longest);
    const float h = cs * static_cast<float>(lines);
    const int a = static_cast<int>(label.anchor), column = a % 3, row = a / 3;
    const float x = column == 1 ? w * 0.5f : w;
    const float y0 = row == 0 ? -h : row == 1 ? -h * 0.5f : 0.0f;
    lo = engine::Vec3(1e30f);
    hi = engine::Vec3(-1e30f);
    for (const float cx : {-x, x})
        for (const float cy : {y0, y0 + h}) {
            const engine::Vec3 p = label.transform().TransformPoint({cx, cy, 0});
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return true;
}

bool OfTheWorld(const engine::Component& c) {
    return dynamic_cast<const engine::Collider*>(&c) || dynamic_cast<const engine::Renderer*>(&c) ||
           dynamic_cast<const engine::MeshFilter*>(&c) || dynamic_cast<const engine::RigidBody*>(&c);
}

bool Pressable(const engine::GameObject& o) {
    return std::any_of(o.Components().begin(), o.Components().end(),
                       [](const auto& c) { return c->Enabled() && !OfTheWorld(*c); });
}

}  // namespace

std::vector<engine::CardBox> ScreenControls(const engine::Scene& scene) {
    std::vector<engine::CardBox> out;
    const engine::Vec2 screen = scene.services().settings.ScreenSize();
    if (const auto* events = scene.services().Find<engine::EventSystem>())
        for (const engine::UiElement& e : *events->Layout(scene, screen))
            if (e.graphic->raycastTarget) out.push_back({e.rect.x, e.rect.y, e.rect.width, e.rect.height});
    const std::vector<engine::Camera*> cameras = engine::Camera::InDrawOrder(scene);
    if (cameras.empty()) return out;
    const engine::Camera* world = cameras.front();
    for (const engine::Renderer* r : scene.ComponentsOf<engine::Renderer>()) {
        engine::Vec3 lo, hi;
        const engine::Camera* cam = engine::Camera::Drawing(r->gameObject());
        const bool control = cam && (cam != world || dynamic_cast<const engine::SpriteRenderer*>(r));
        if (control && r->IsActiveAndEnabled() && r->WorldBounds(lo, hi)) OnScreen(*cam, lo, hi, screen, out);
    }
    for (const engine::TextMesh* label : scene.ComponentsOf<engine::TextMesh>()) {
        engine::Vec3 lo, hi;
        const engine::Camera* cam = engine::Camera::Drawing(label->gameObject());
        if (cam && label->IsActiveAndEnabled() && LabelBounds(*label, lo, hi))
            OnScreen(*cam, lo, hi, screen, out);
    }
    for (const engine::Collider* c : scene.ComponentsOf<engine::Collider>()) {
        const engine::GameObject& o = c->gameObject();
        engine::Vec3 lo, hi;
        const engine::Camera* cam = engine::Camera::Drawing(o);
        if (cam == world && c->IsActiveAndEnabled() && Pressable(o) && engine::VisibleBounds(o, lo, hi))
            OnScreen(*cam, lo, hi, screen, out);
    }
    return out;
}

}  // namespace game
