#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float Slider::Constrain(float v) const {
    // The ends are sorted so that a range running downwards, such as 10 to 0, still clamps
    // properly.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Constrain(v);
    // The comparison uses the constrained value: with whole numbers, dragging from 2.1 to 2.4
    // stays at 2 and runs no event.
    if (v == value) return;
    value = v;
    // The value and visuals are updated before the event, so listeners read the new state, and one
    // that sets the same value again returns early instead of recursing.
    UpdateVisuals();
    onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero, so they count as 0. A downward range works too: 7.5 in 10
    // to 0 gives 0.25.
    return maxValue == minValue ? 0.0f : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::Awake() {
    // Brings the starting value into range without running onValueChanged.
    value = Constrain(value);
    UpdateVisuals();
}

static bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
static bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = Vertical(direction) ? 1 : 0;
    if (auto* fill = fillRect ? fillRect->GetComponent<RectTransform>() : nullptr) {
        // Only the anchors along the slider's axis change. At 0.25 the fill spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        fill->anchorMin[axis] = Reversed(direction) ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = Reversed(direction) ? 1.0f : t;
    }
    if (auto* handle = handleRect ? handleRect->GetComponent<RectTransform>() : nullptr) {
        const float at = Reversed(direction) ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

bool Slider::Track(Rect& area) const {
    const GameObject* track = &gameObject();
    for (const Ref<GameObject>& part : {handleRect, fillRect}) {
        if (part && part->transform().Parent()) {
            track = &part->transform().Parent()->gameObject();
            break;
        }
    }
    const int axis = Vertical(direction) ? 1 : 0;
    return ScreenRectOf(*track, services().settings.ScreenSize(), area) &&
           (axis ? area.height : area.width) > 0;
}

void Slider::FollowPointer(const Vec2& position) {
    if (!IsInteractable()) return;
    Rect area;
    if (!Track(area)) return;
    const int axis = Vertical(direction) ? 1 : 0;
    const float length = axis ? area.height : area.width;
    float t = (position[axis] - grab_ - area.Min()[axis]) / length;
    if (Reversed(direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    grab_ = 0.0f;
    Rect handle;
    if (handleRect && ScreenRectOf(*handleRect, services().settings.ScreenSize(), handle) &&
        handle.Contains(e.position)) {
        const int axis = Vertical(direction) ? 1 : 0;
        grab_ = e.position[axis] - handle.Center()[axis];
    }
    FollowPointer(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
    FollowPointer(e.position);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

}  // namespace engine
