#pragma once
// A slider: `value` runs from minValue to maxValue (whole numbers only with wholeNumbers). A press on it
// moves the value to the pointer, and dragging follows the pointer, along the slider's track: the
// rectangle of the handle's parent (else of the fill's parent, else of the slider itself), in
// `direction`. A press on the handle grabs it where it was touched: the value stays until the pointer
// moves, and then moves by as much as the pointer does. Every change of the value runs `onValueChanged`. The
// fill (stretched from the track's start to the value) and the handle (at the value) are children named by
// `fillRect` and `handleRect`; the slider sets their RectTransform anchors. The slider gets the pointer
// events of its object before the other components there, so they read the new value.
#include "engine/render/Rect.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    EventList onValueChanged;

    float Value() const { return value; }
    // Clamps (and rounds, with wholeNumbers); runs onValueChanged when the value changes.
    void SetValue(float v);
    // The same without running onValueChanged: for showing a value that changed elsewhere.
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    static void Describe(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    bool Track(Rect& area) const;
    void FollowPointer(const Vec2& position);
    void UpdateVisuals();

    float grab_ = 0.0f;  // pixels along the track from the handle's centre to where the press took it
};

}  // namespace engine
