/*
 * Turns the pointer's state into enter, exit, down, drag, up and click calls on scene objects.
 * Process drives Press, Hold and Release, which share data_ as the record of the current gesture.
 * A hit test finds the topmost graphic and ReceiverOf climbs from it to the object that handles
 * the event. An open dropdown gets the press first, and the rest of that gesture is then
 * swallowed.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

template <class F>
void SendPointerEvent(Scene& scene, GameObject& receiver, const char* step, F&& call) {
    // The components are gathered before any call, selectables first, so that a handler which
    // changes the component list does not disturb the loop.
    std::vector<Component*> order;
    for (const auto& c : receiver.Components())
        if (ComponentAs<Selectable>(c.get())) order.push_back(c.get());
    for (const auto& c : receiver.Components())
        if (!ComponentAs<Selectable>(c.get())) order.push_back(c.get());
    const Ref<GameObject> alive(&receiver);
    for (Component* c : order) {
        // Tested before each call because an earlier handler may have destroyed or disabled
        // something; alive comes first, as c may not be read once its object is gone.
        if (!alive || c->DestroyRequested() || !c->IsActiveAndEnabled()) continue;
        scene.Guard(*c, step, [&] { call(*c); });
    }
}

GameObject* EventSystem::CurrentSelected() const {
    GameObject* o = selected_.get();
    // selected_ itself is kept, so an object that is merely hidden counts as selected again once
    // it is active.
    return o && o->ActiveInHierarchy() && !o->DestroyRequested() ? o : nullptr;
}

Graphic* EventSystem::TopmostAt(const std::vector<UiElement>& layout, const Vec2& point) {
    // Walks backwards because later elements are drawn on top.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.Contains(point)) return it->graphic;
    return nullptr;
}

Graphic* EventSystem::Raycast(const Scene& scene, const Vec2& screen, const Vec2& point) {
    return TopmostAt(LayoutUi(scene, screen), point);
}

Graphic* EventSystem::HitAt(const Scene& scene, const Vec2& screen, const Vec2& point) const {
    return TopmostAt(*Layout(scene, screen), point);
}

static bool IsLayoutOrGraphic(const Component& c) {
    return dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const Graphic*>(&c);
}
// One lasting object, since TypeInfo::Matches remembers answers by the query's address.
static const ComponentQuery kLayoutOrGraphic{&IsLayoutOrGraphic};

static bool HasSelectable(const GameObject& o) {
    // Interactability is not asked here, so a greyed-out button still receives the hit instead of
    // passing it to something behind or above it in the hierarchy.
    for (const auto& c : o.Components())
        if (ComponentAs<Selectable>(c.get()) && c->Enabled()) return true;
    return false;
}

static bool HasBehaviour(const GameObject& o) {
    for (const auto& c : o.Components())
        if (!c->Matches(kLayoutOrGraphic) && c->Enabled()) return true;
    return false;
}

GameObject* EventSystem::ReceiverOf(const Graphic* hit) {
    if (!hit) return nullptr;
    // The first pass looks for a selectable all the way up, the second for other behaviours. A
    // label with its own script inside a button therefore yields the button.
    for (int pass = 0; pass < 2; ++pass) {
        for (Transform* t = &hit->transform(); t; t = t->Parent()) {
            GameObject& o = t->gameObject();
            if (pass == 0 ? HasSelectable(o) : HasBehaviour(o)) return &o;
            // Stops at the outermost canvas, after testing its object; a canvas nested in another
            // is climbed through.
            if (o.GetComponent<Canvas>() && (!t->Parent() || !CanvasOf(t->Parent()->gameObject()))) break;
        }
    }
    return nullptr;
}

// A selectable that is not interactable (a progress bar, a greyed-out button) is never selected: the press
// belongs to nothing, as on an empty part of the screen.
static GameObject* SelectableAtOrAbove(GameObject* receiver) {
    if (!receiver) return nullptr;
    for (const auto& c : receiver->Components())
        if (const auto* s = ComponentAs<Selectable>(c.get()); s && s->IsInteractable()) return receiver;
    return nullptr;
}

bool EventSystem::Captures(const Scene& scene, const Vec2& screen, const Vec2& point) const {
    const Dropdown* list = openList_.get();
    // An open list captures the whole screen, because a press outside it closes it.
    return (list && list->IsShown()) || HitAt(scene, screen, point) != nullptr;
}

GameObject* EventSystem::ReceiverAt(const Scene& scene, const Vec2& screen, const Vec2& point) {
    const Graphic* hit = HitAt(scene, screen, point);
    // Set from the graphic, not the receiver: a plain picture with no behaviour still counts as
    // user interface.
    overUi_ = hit != nullptr;
    return ReceiverOf(hit);
}

void EventSystem::SetOpenDropdown(Dropdown* dropdown) {
    if (Dropdown* old = openList_.get(); old && old != dropdown && old->IsShown()) {
        // Cleared before Hide, which calls back into this method with nullptr. The new list is
        // stored after that, or the nested call would wipe it.
        openList_ = nullptr;
        old->Hide();
    }
    openList_ = dropdown;
}

bool EventSystem::PressOpenList(const Vec2& point) {
    Dropdown* list = openList_.get();
    if (!list || !list->IsShown()) return false;
    // Read before Hide, since a closed list has no rows and would give -1. SetValue follows Hide
    // so that its event runs with the list closed.
    const int row = list->ItemAt(point);
    list->Hide();
    if (row >= 0) list->SetValue(row);
    return true;
}

void EventSystem::MoveEnter(Scene& scene, GameObject* now) {
    if (now == enter_.get()) return;
    // Updated before the exit call, so OnPointerExit handlers already see the object being
    // entered.
    data_.pointerEnter = now;
    if (GameObject* old = enter_.get())
        SendPointerEvent(scene, *old, "OnPointerExit", [&](Component& c) { c.OnPointerExit(data_); });
    enter_ = now;
    if (now) SendPointerEvent(scene, *now, "OnPointerEnter", [&](Component& c) { c.OnPointerEnter(data_); });
}

void EventSystem::Press(Scene& scene, const Vec2& screen, const Vec2& point) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = point;
    swallowed_ = PressOpenList(point);
    pressOnUi_ = swallowed_;
    if (swallowed_) return;
    GameObject* receiver = ReceiverAt(scene, screen, point);
    pressOnUi_ = overUi_;
    // A press on nothing selectable clears the selection.
    selected_ = SelectableAtOrAbove(receiver);
    MoveEnter(scene, receiver);
    press_ = receiver;
    data_.pointerPress = data_.pointerDrag = receiver;
    data_.eligibleForClick = receiver != nullptr;
    if (receiver)
        SendPointerEvent(scene, *receiver, "OnPointerDown", [&](Component& c) { c.OnPointerDown(data_); });
}

void EventSystem::Hold(Scene& scene, const Vec2& screen, const Vec2& point) {
    if (swallowed_) return;
    data_.delta = point - last_;
    data_.position = point;
    MoveEnter(scene, ReceiverAt(scene, screen, point));
    GameObject* target = press_.get();
    if (!target || data_.delta == Vec2(0, 0)) return;
    // Measured from the press position, so a move of (3, 4) counts as 5. Once set, dragging stays
    // on until release even if the pointer comes back.
    if (!data_.dragging && glm::length(point - data_.pressPosition) >= kDragThreshold) data_.dragging = true;
    if (data_.dragging) SendPointerEvent(scene, *target, "OnDrag", [&](Component& c) { c.OnDrag(data_); });
}

void EventSystem::Release(Scene& scene, const Vec2& screen, const Vec2& point) {
    data_.delta = point - last_;
    data_.position = point;
    if (swallowed_) {
        swallowed_ = false;
        return;
    }
    // Found before OnPointerUp runs, so a handler that moves or hides elements does not change
    // whether this is a click.
    GameObject* over = ReceiverAt(scene, screen, point);
    if (GameObject* target = press_.get()) {
        SendPointerEvent(scene, *target, "OnPointerUp", [&](Component& c) { c.OnPointerUp(data_); });
        // press_ is tested again because OnPointerUp may have destroyed the target. Dragging does
        // not cancel the click as long as the release is over the same receiver.
        if (over == target && data_.eligibleForClick && press_)
            SendPointerEvent(scene, *target, "OnPointerClick",
                             [&](Component& c) { c.OnPointerClick(data_); });
    }
    // Hovering exists only between press and release, so the release sends the exit.
    MoveEnter(scene, nullptr);
    press_ = nullptr;
    data_.pointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
}

void EventSystem::Process(Services& s, Scene& scene) {
    const Vec2 point(s.input.PointerPosition());
    const Vec2 screen = s.settings.ScreenSize();
    // pressOnUi_ survives the release frame and is cleared on the first idle frame after it.
    if (s.input.PointerPressed())
        Press(scene, screen, point);
    else if (s.input.PointerHeld())
        Hold(scene, screen, point);
    else if (!s.input.PointerReleased())
        pressOnUi_ = false;
    if (!s.input.PointerPressed() && !s.input.PointerHeld()) overUi_ = HitAt(scene, screen, point) != nullptr;
    // Separate from the chain above, so a press and release within one frame still make a full
    // click.
    if (s.input.PointerReleased()) Release(scene, screen, point);
    // Stored last, because Hold and Release compute delta from the previous call's position.
    last_ = point;
}

// Drops the gesture silently: no exit or up event is sent, and an open list is forgotten without
// Hide.
void EventSystem::Reset() {
    layout_.Forget();
    selected_ = press_ = enter_ = nullptr;
    openList_ = nullptr;
    data_ = PointerEventData{};
    swallowed_ = false;
    pressOnUi_ = false;
}

}  // namespace engine
