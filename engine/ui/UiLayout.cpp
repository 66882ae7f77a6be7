#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static Rect Scaled(const Rect& r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

static Rect Place(const GameObject& o, const Rect& parent) {
    const auto* rt = o.GetComponent<RectTransform>();
    return rt ? rt->Place(parent) : parent;
}

static void Walk(const GameObject& o, const Rect& parent, float scale, std::vector<UiElement>& out) {
    if (!o.ActiveInHierarchy()) return;
    const Rect r = Place(o, parent);
    for (auto* g : o.GetComponents<Graphic>())
        if (g->Enabled() && !g->DestroyRequested()) out.push_back({g, Scaled(r, scale), scale});
    for (const Transform* child : o.transform().Children()) Walk(child->gameObject(), r, scale, out);
}

Canvas* CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

static bool IsRootCanvas(const Canvas& c) {
    const Transform* p = c.transform().Parent();
    return !p || !CanvasOf(p->gameObject());
}

std::vector<UiElement> LayoutUi(const Scene& scene, const Vec2& screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.ComponentsOf<Canvas>())
        if (canvas->IsActiveAndEnabled() && IsRootCanvas(*canvas)) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiElement> out;
    for (const Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(screen);
        const Rect root = canvas->UnitRect(screen);
        const GameObject& o = canvas->gameObject();
        for (auto* g : o.GetComponents<Graphic>())
            if (g->Enabled()) out.push_back({g, Scaled(root, scale), scale});
        for (const Transform* child : o.transform().Children()) Walk(child->gameObject(), root, scale, out);
    }
    return out;
}

bool ScreenRectOf(const GameObject& object, const Vec2& screen, Rect& rect, float* scale) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (auto* c = o.GetComponent<Canvas>(); c && (!t->Parent() || !CanvasOf(t->Parent()->gameObject()))) {
            canvas = c;
            break;
        }
        chain.push_back(&o);
    }
    if (!canvas) return false;
    const float s = canvas->ScaleFactor(screen);
    Rect r = canvas->UnitRect(screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = Place(**it, r);
    rect = Scaled(r, s);
    if (scale) *scale = s;
    return true;
}

}  // namespace engine
