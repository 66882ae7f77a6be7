#pragma once
// The zoom slider: dragging or clicking it sets the main camera's field of view to 30 - 15 x value
// degrees (30 at 0, 15 at 1). It writes the view directly, outside CamController's pinch range; the
// next pinch frame clamps it back. Needs a Slider on its own object whose range keeps the view above
// 0 degrees (maximum below 2); Start throws std::runtime_error naming the object otherwise.
// The slider shows the view as it is: whenever the field of view changes by other means (a pinch, the
// wheel, a camera glide), the slider's value follows it (clamped to its range), without running the
// slider's own events, so that touching the slider where it shows continues from the view, not a jump.
#include "engine/scene/Component.h"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

class Zooming : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    // Main camera's field of view = 30 - 15 x f degrees.
    void SetFieldOfView(float f);
    static float FieldOfViewAt(float f) { return f * -15.0f + 30.0f; }
    // The slider value whose field of view is `degrees` (before the slider's range clamps it).
    static float ValueAt(float degrees) { return (30.0f - degrees) / 15.0f; }
    static void Describe(engine::TypeBuilder<Zooming>& t);

private:
    engine::Ref<engine::Slider> slider;
    float shown_ = -1.0f;  // the field of view the slider shows, degrees; -1 before the first look
};
