/*
 * Flattens the canvases into a list of graphics with pixel rectangles, parents before children, so
 * later entries lie on top. Rectangles are passed down the hierarchy in canvas units and scaled
 * only when stored. The walk also records the canvas and rectangle fields it read, and
 * SharedUiLayout compares that record, with the scene's serial, its stamp and the screen size, to
 * decide whether the last list can be reused. ScreenRectOf places a single object by the same
 * rules, without the cache.
 */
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

static UiLayoutInputs::RectFields FieldsOf(const RectTransform& r) {
    return {&r, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

static UiLayoutInputs::CanvasFields FieldsOf(const Canvas& c) {
    return {&c, c.referenceResolution, c.matchWidthOrHeight, c.sortingOrder};
}

// Layout passes give inputs so that the fields read are recorded for StillHold; ScreenRectOf gives
// none, as its result is not cached. An object without a RectTransform takes its parent's
// rectangle and leaves no record.
static Rect Place(const GameObject& o, const Rect& parent, UiLayoutInputs* inputs = nullptr) {
    const auto* rt = o.GetComponent<RectTransform>();
    if (rt && inputs) inputs->rects.push_back(FieldsOf(*rt));
    return rt ? rt->Place(parent) : parent;
}

// The object's enabled graphics, then its children's, in hierarchy order.
static void AddGraphics(const GameObject& o, const Rect& r, float scale, std::vector<UiElement>& out) {
    for (const auto& c : o.Components())
        if (auto* g = ComponentAs<Graphic>(c.get()); g && g->Enabled() && !g->DestroyRequested())
            out.push_back({g, Scaled(r, scale), scale});
}

static void Walk(const GameObject& o, const Rect& parent, float scale, std::vector<UiElement>& out,
                 UiLayoutInputs* inputs) {
    // An inactive object drops its whole subtree, whereas a disabled graphic drops only itself and
    // its children are still placed.
    if (!o.ActiveInHierarchy()) return;
    const Rect r = Place(o, parent, inputs);
    AddGraphics(o, r, scale, out);
    for (const Transform* child : o.transform().Children()) Walk(child->gameObject(), r, scale, out, inputs);
}

Canvas* CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

// A canvas nested under another is reached by the outer one's walk; treating it as a root as well
// would list its graphics twice.
static bool IsRootCanvas(const Canvas& c) {
    const Transform* p = c.transform().Parent();
    return !p || !CanvasOf(p->gameObject());
}

std::vector<UiElement> LayoutUi(const Scene& scene, const Vec2& screen) {
    std::vector<UiElement> out;
    UiLayoutInputs read;
    LayoutUiInto(scene, screen, out, read);
    return out;
}

void LayoutUiInto(const Scene& scene, const Vec2& screen, std::vector<UiElement>& out,
                  UiLayoutInputs& inputs) {
    out.clear();
    inputs.canvases.clear();
    inputs.rects.clear();
    // In sorting order, creation order among equals: inserted in place, as a stable sort would take a
    // buffer each time.
    auto& canvases = inputs.canvases;
    for (Canvas* canvas : scene.ComponentsOf<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || !IsRootCanvas(*canvas)) continue;
        // upper_bound finds the place after equal orders, so canvases with orders 1, 0, 1 end up
        // as 0, first 1, second 1.
        const auto after = std::upper_bound(canvases.begin(), canvases.end(), canvas->sortingOrder,
                                            [](int order, const auto& c) { return order < c.sortingOrder; });
        canvases.insert(after, FieldsOf(*canvas));
    }
    for (const UiLayoutInputs::CanvasFields& fields : inputs.canvases) {
        const Canvas* canvas = fields.canvas;
        const float scale = canvas->ScaleFactor(screen);
        const Rect root = canvas->UnitRect(screen);
        const GameObject& o = canvas->gameObject();
        // The canvas's own object is not sent through Walk: its rectangle is the canvas's unit
        // rectangle, and a RectTransform on it is not applied.
        AddGraphics(o, root, scale, out);
        for (const Transform* child : o.transform().Children())
            Walk(child->gameObject(), root, scale, out, &inputs);
    }
}

// Follows the raw pointers stored by the last layout, so call it only once the scene's serial and
// change stamp are known to match.
bool UiLayoutInputs::StillHold() const {
    for (const CanvasFields& c : canvases)
        if (!(FieldsOf(*c.canvas) == c)) return false;
    for (const RectFields& r : rects)
        if (!(FieldsOf(*r.rect) == r)) return false;
    return true;
}

std::shared_ptr<const std::vector<UiElement>> SharedUiLayout::Of(const Scene& scene, const Vec2& screen) {
    // The order matters: StillHold comes last, because the earlier checks must first establish
    // that the recorded objects still exist.
    if (elements_ && scene_ == scene.Serial() && stamp_ == scene.ChangeStamp() && screen_ == screen &&
        inputs_.StillHold())
        return elements_;
    // Refilled in place, its room kept, unless a caller still holds the last result.
    if (!elements_ || elements_.use_count() > 1) elements_ = std::make_shared<std::vector<UiElement>>();
    LayoutUiInto(scene, screen, *elements_, inputs_);
    scene_ = scene.Serial();
    stamp_ = scene.ChangeStamp();
    screen_ = screen;
    ++computations_;
    return elements_;
}

// Without elements_ the next call to Of computes afresh. Callers that hold the old list keep it.
void SharedUiLayout::Forget() {
    elements_.reset();
    inputs_ = {};
}

// Climbs to the outermost canvas, then places each object on the way back down. It does not check
// whether objects are active, and it leaves rect and scale untouched when it returns false.
bool ScreenRectOf(const GameObject& object, const Vec2& screen, Rect& rect, float* scale) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        // A nested canvas does not stop the climb; it joins the chain as an ordinary parent, as it
        // does in Walk.
        if (auto* c = o.GetComponent<Canvas>(); c && (!t->Parent() || !CanvasOf(t->Parent()->gameObject()))) {
            canvas = c;
            break;
        }
        chain.push_back(&o);
    }
    if (!canvas) return false;
    const float s = canvas->ScaleFactor(screen);
    Rect r = canvas->UnitRect(screen);
    // The chain was gathered from the object upwards, so it is read in reverse: each placement
    // needs the parent's finished rectangle.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = Place(**it, r);
    // At scale 2, a rectangle at (10, 10) of size 50x50 becomes (20, 20) of size 100x100.
    rect = Scaled(r, s);
    if (scale) *scale = s;
    return true;
}

}  // namespace engine
