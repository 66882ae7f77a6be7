#include "tests/e2e/WorkshopScreen.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VisibleBounds.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/common/Order.h"
#include "game/state/Settings.h"
#include "tests/support/TestHost.h"

namespace e2e {

namespace {

// Starts inside out, lo at the largest float and hi at the lowest, so the first point sets both:
// adding (3, 4) makes lo and hi (3, 4).
struct Extent {
    engine::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    void Add(const engine::Vec2& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Add(const engine::Rect& r) {
        Add(r.Min());
        Add(r.Max());
    }
    // A single point already counts, giving a rectangle of zero size.
    bool Any() const { return lo.x <= hi.x; }
    // Meaningful only after a point was added: lo (10, 20) and hi (40, 60) give origin (10, 20)
    // and size 30 by 40.
    engine::Rect AsRect() const { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// An inactive object ends its whole branch. An active one without a rectangle adds nothing itself,
// but its children are still visited.
void AddCanvasRects(const engine::GameObject& o, const engine::Vec2& screen, Extent& e) {
    if (!o.ActiveInHierarchy()) return;
    engine::Rect r;
    if (o.GetComponent<engine::RectTransform>() && engine::ScreenRectOf(o, screen, r)) e.Add(r);
    for (const engine::Transform* c : o.transform().Children()) AddCanvasRects(c->gameObject(), screen, e);
}

// One enabled collider is enough; disabled ones are passed over.
bool HasCollider(const engine::GameObject& o) {
    for (const auto* c : o.GetComponents<engine::Collider>())
        if (c->Enabled()) return true;
    return false;
}

// Parents come before their children and both may be listed, with the parent's rectangle already
// covering the child's. The stored object pointer is valid only while the scene keeps that object.
void CollectPressables(engine::test::TestHost& host, const engine::GameObject& o,
                       std::vector<DrawnControl>& out) {
    if (!o.ActiveInHierarchy()) return;
    engine::Rect r;
    if (HasCollider(o) && DrawnRect(host, o, r)) out.push_back({o.Path(), r, &o});
    for (const engine::Transform* c : o.transform().Children()) CollectPressables(host, c->gameObject(), out);
}

}  // namespace

std::string Name(const Window& w) {
    return std::to_string(w.width) + "x" + std::to_string(w.height);
}

// Projects the text's origin and a point characterSize up its local y axis, then measures between
// them. Going through the transform brings in scale and rotation: points at (100, 200) and (100,
// 214) give 14. Depth is dropped before measuring.
float LinePixels(engine::test::TestHost& host, const engine::TextMesh& text) {
    const engine::Camera* camera = engine::Camera::Drawing(text.gameObject());
    if (!camera) return 0.0f;
    const engine::Vec2 screen = host.services().settings.ScreenSize();
    const engine::Transform& t = text.transform();
    const engine::Vec3 a = camera->WorldToScreenPoint(t.Position(), screen);
    const engine::Vec3 b = camera->WorldToScreenPoint(t.TransformPoint({0, text.characterSize, 0}), screen);
    return glm::length(engine::Vec2(b - a));
}

// On false, rect keeps whatever the caller had in it.
bool DrawnRect(engine::test::TestHost& host, const engine::GameObject& object, engine::Rect& rect) {
    const engine::Vec2 screen = host.services().settings.ScreenSize();
    Extent e;
    if (object.GetComponent<engine::RectTransform>()) {
        AddCanvasRects(object, screen, e);
    } else {
        engine::Vec3 lo, hi;
        const engine::Camera* cam = engine::Camera::Drawing(object);
        if (!cam || !engine::VisibleBounds(object, lo, hi)) return false;
        // The bits of i choose the corner: 5 is binary 101, so hi.x, lo.y, hi.z. All eight are
        // needed because perspective can make any of them the outermost on screen.
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            const engine::Vec3 p = cam->WorldToScreenPoint(corner, screen);
            e.Add(engine::Vec2(p.x, p.y));
        }
    }
    // Reached empty only from the canvas branch, when no active element had a rectangle.
    if (!e.Any()) return false;
    rect = e.AsRect();
    return true;
}

std::vector<DrawnControl> DrawnControls(engine::test::TestHost& host) {
    std::vector<DrawnControl> out;
    CollectPressables(host, host.Object("HUD"), out);
    // Named by path because the collection above takes only objects with an enabled collider.
    for (const char* path : {"HUD/Coins", "HUD/Volume"}) {
        engine::Rect r;
        const engine::GameObject& o = host.Object(path);
        if (o.ActiveInHierarchy() && DrawnRect(host, o, r)) out.push_back({path, r, &o});
    }
    // Only direct children get an entry; deeper elements widen the rectangle of the child that
    // holds them.
    for (const engine::Transform* c : host.Object("Canvas").transform().Children()) {
        const engine::GameObject& o = c->gameObject();
        engine::Rect r;
        if (o.Name() != "Fade" && o.ActiveInHierarchy() && DrawnRect(host, o, r))
            out.push_back({o.Path(), r, &o});
    }
    return out;
}

// Uses the main camera as it stands at the call, so call it before anything moves or zooms the
// view. One Extent spans all orders, which makes the result the union of the toys.
engine::Rect ToysAtStart(engine::test::TestHost& host) {
    Settings& settings = host.Get<Settings>("Settings");
    const engine::Camera& cam = *engine::Camera::Main(host.scene());
    const engine::Vec2 screen = host.services().settings.ScreenSize();
    Extent e;
    for (const auto& entry : settings.orders) {
        const Order* order = entry->GetComponent<Order>();
        engine::GameObject& toy =
            host.scene().Instantiate(*order->model, &settings.modelPosition->transform());
        // Depth-first walk with its own stack. The visiting order does not matter, since the
        // extent only keeps minima and maxima.
        std::vector<const engine::Transform*> stack{&toy.transform()};
        while (!stack.empty()) {
            const engine::Transform* t = stack.back();
            stack.pop_back();
            for (const engine::Transform* c : t->Children()) stack.push_back(c);
            const auto* filter = t->gameObject().GetComponent<engine::MeshFilter>();
            // Children were pushed before this check, so a node without a mesh does not hide those
            // below it.
            if (!filter || !filter->sharedMesh) continue;
            for (const engine::Vec3& v : filter->sharedMesh->Vertices()) {
                // Vertices rather than box corners: the corners of a box can project well outside
                // the shape it holds.
                const engine::Vec3 p = cam.WorldToScreenPoint(t->TransformPoint(v), screen);
                e.Add(engine::Vec2(p.x, p.y));
            }
        }
        host.scene().Destroy(toy);
        // One frame runs per order, so the host's time has moved on when this returns.
        host.Step();
    }
    return e.AsRect();
}

// Strict comparisons, so rectangles that merely touch do not overlap: one ending at x 10 and one
// starting at 10 fail 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool InkOf(engine::test::TestHost& host, engine::TextMesh& label, engine::Rect& ink,
           const engine::Rect* within) {
    auto& g = dynamic_cast<engine::gl::GlGraphics&>(host.services().Get<engine::Graphics>());
    host.Step();
    const auto with = g.ReadPixels(*g.LastFrame());
    label.SetEnabled(false);
    host.Step();
    const auto without = g.ReadPixels(*g.LastFrame());
    label.SetEnabled(true);
    const int width = host.services().settings.width;
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (std::size_t i = 0; i < with.size(); ++i) {
        if (with[i] == without[i]) continue;
        const float x = static_cast<float>(static_cast<int>(i) % width),
                    y = static_cast<float>(static_cast<int>(i) / width);
        if (within && !(x >= within->x && y >= within->y && x < within->x + within->width &&
                        y < within->y + within->height))
            continue;
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
        hi[0] = std::max(hi[0], x + 1), hi[1] = std::max(hi[1], y + 1);
    }
    if (hi[0] < lo[0]) return false;
    ink = {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
    return true;
}

}  // namespace e2e
