/*
 * Turns the slider's value into a height for the camera's pivot. Start stores the pivot's height
 * once and SetHeight measures from that base, not from the present height, so repeated drag events
 * do not add up.
 */
#include "game/camera/HeightControll.h"

#include <stdexcept>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/camera/CamController.h"
#include "game/camera/CameraRig.h"

void HeightControll::Start() {
    slider = GetComponent<engine::Slider>();
    if (!slider)
        throw std::runtime_error("the height slider '" + gameObject().Name() +
                                 "' needs a Slider on its object");
    // Going through Pivot() here makes a missing camera, controller or pivot fail on start, not at
    // the first drag.
    mediumHeight = Pivot().transform().Position().y;
}

engine::GameObject& HeightControll::Pivot() const {
    CamController& controller = game::MainCamController(scene());
    if (!controller.point)
        throw std::runtime_error("the main camera's CamController has no pivot 'point' to raise");
    return *controller.point;
}

void HeightControll::OnDrag(const engine::PointerEventData&) {
    if (slider) SetHeight(slider->value);
}

void HeightControll::OnPointerClick(const engine::PointerEventData&) {
    if (slider) SetHeight(slider->value);
}

void HeightControll::SetHeight(float f) {
    engine::Transform& pivot = Pivot().transform();
    engine::Vec3 p = pivot.Position();
    // With strength 0.1 and a starting height of 2, value 1 gives 2 + 0.5 x 0.1 = 2.05 and value 0
    // gives 1.95.
    p.y = mediumHeight + (f - 0.5f) * strength;
    pivot.SetPosition(p);
}

void HeightControll::Describe(engine::TypeBuilder<HeightControll>& t) {
    t.Field("strength", &HeightControll::strength).Operation("SetHeight", &HeightControll::SetHeight);
}
