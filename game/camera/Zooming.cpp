#include "game/camera/Zooming.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraRig.h"

void Zooming::Start() {
    slider = GetComponent<engine::Slider>();
    const std::string where = "the zoom slider '" + gameObject().Name() + "'";
    if (!slider) throw std::runtime_error(where + " needs a Slider on its object");
    // The mapping falls with the value, so the widest end of the range gives the narrowest view.
    const float top = std::max(slider->minValue, slider->maxValue);
    // A top of 2 maps to 30 - 30 = 0 degrees and is refused; 1.9 maps to 1.5 and passes.
    if (FieldOfViewAt(top) <= 0.0f)
        throw std::runtime_error(where + " runs to " + std::to_string(top) + ", which maps to " +
                                 std::to_string(FieldOfViewAt(top)) +
                                 " degrees; keep its range below 2 so the view stays above 0 degrees");
}

void Zooming::Update() {
    if (!slider) return;
    const float now = game::MainCamera(scene()).fieldOfView;
    if (now == shown_) return;
    shown_ = now;
    slider->SetValueWithoutNotify(ValueAt(now));
}

void Zooming::OnDrag(const engine::PointerEventData&) {
    if (slider) SetFieldOfView(slider->value);
}

void Zooming::OnPointerClick(const engine::PointerEventData&) {
    if (slider) SetFieldOfView(slider->value);
}

// Does not clamp f. A caller that uses the registered operation instead of the slider has to keep
// it below 2 itself.
void Zooming::SetFieldOfView(float f) {
    game::MainCamera(scene()).fieldOfView = FieldOfViewAt(f);
}

void Zooming::Describe(engine::TypeBuilder<Zooming>& t) {
    t.Operation("SetFieldOfView", &Zooming::SetFieldOfView);
}
