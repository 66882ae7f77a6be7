#pragma once
// The user-interface event system, as a host service; its host system runs it at step 5 of the frame
// (InstallUi). The primary pointer works like a finger:
//   press      the topmost raycast-target graphic under the pointer is hit; its receiver gets
//              OnPointerEnter, then OnPointerDown; the selected element becomes the selectable
//              (button, slider, drop-down) at or above the hit, or none when there is none or it is
//              not interactable.
//   move       (while held) past 10 pixels from the press the drag starts; from then on every frame
//              the pointer moves, the press receiver gets OnDrag. When the receiver under the pointer
//              changes, the old one gets OnPointerExit and the new one OnPointerEnter.
//   release    the press receiver gets OnPointerUp, then OnPointerClick if the pointer is still over
//              it; then the receiver under the pointer gets OnPointerExit.
// The receiver of a hit is its nearest object, from the hit element up to its canvas, that carries a
// selectable; failing that, the nearest one that carries any component other than the user
// interface's layout and graphics (RectTransform, Canvas, Image, Panel, Text). Every active, enabled
// component of the receiver gets the event, selectables first. While a drop-down list is open, a press
// goes to the list alone (choosing a row or closing it).
// Nothing here depends on physics: colliders get their own press events from the physics layer, which
// leaves alone a press that the user interface takes (Captures, through OverlayPasses).
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HostSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Services.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Component;
class Dropdown;
class Graphic;
class Scene;

class EventSystem : public Service {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels

    // The selected element, or null (also when it is gone or inactive).
    GameObject* CurrentSelected() const;
    void SetSelected(GameObject* object) { selected_ = object; }
    // The receiver the pointer is over (during a press), or null.
    GameObject* PointerEnter() const { return enter_.get(); }
    // Whether the pointer is over a raycast-target graphic (as of this frame's events).
    bool PointerOverUi() const { return overUi_; }
    // Whether the current press began on the user interface (a raycast-target graphic, or anywhere while
    // a drop-down list was open), from its press frame to its release frame; false between presses.
    // Components that act on presses in the world (painting, turning a view) leave such a press alone.
    bool PressOnUi() const { return pressOnUi_; }
    // Whether a press at `point` would go to the user interface: an open list takes every press, a
    // raycast-target graphic the presses on it.
    bool Captures(const Scene& scene, const Vec2& screen, const Vec2& point) const;

    // The layout of this frame, shared by the event pass, the hit test of presses and the draw pass
    // (see SharedUiLayout): computed only when something it depends on changed.
    std::shared_ptr<const std::vector<UiElement>> Layout(const Scene& scene, const Vec2& screen) const {
        return layout_.Of(scene, screen);
    }
    // The topmost raycast-target graphic at a screen point (of a layout computed afresh).
    static Graphic* Raycast(const Scene& scene, const Vec2& screen, const Vec2& point);
    // The same in a given layout.
    static Graphic* TopmostAt(const std::vector<UiElement>& layout, const Vec2& point);
    // The object that receives the events of a hit (see above), or null.
    static GameObject* ReceiverOf(const Graphic* hit);

    // Host: one frame of pointer events.
    void Process(Services& s, Scene& scene);
    void SetOpenDropdown(Dropdown* dropdown);
    void Reset();

private:
    GameObject* ReceiverAt(const Scene& scene, const Vec2& screen, const Vec2& point);
    void Press(Scene& scene, const Vec2& screen, const Vec2& point);
    void Hold(Scene& scene, const Vec2& screen, const Vec2& point);
    void Release(Scene& scene, const Vec2& screen, const Vec2& point);
    void MoveEnter(Scene& scene, GameObject* now);
    bool PressOpenList(const Vec2& point);

    Graphic* HitAt(const Scene& scene, const Vec2& screen, const Vec2& point) const;

    mutable SharedUiLayout layout_;
    Ref<GameObject> selected_;
    Ref<GameObject> press_;
    Ref<GameObject> enter_;
    Ref<Dropdown> openList_;
    PointerEventData data_;
    Vec2 last_{0, 0};
    bool overUi_ = false;
    bool pressOnUi_ = false;
    bool swallowed_ = false;
};

class UiEventSystem final : public HostSystem {
public:
    explicit UiEventSystem(EventSystem& events) : events_(events) {}
    void PointerEvents(Services& s, Scene& scene) override { events_.Process(s, scene); }
    void SceneUnloading(Services&, Scene&) override { events_.Reset(); }

private:
    EventSystem& events_;
};

}  // namespace engine
