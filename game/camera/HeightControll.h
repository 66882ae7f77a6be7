#pragma once
// The height slider: dragging or clicking it moves the orbit pivot (the `point` of the main camera's
// CamController) to world height mediumHeight + (value - 0.5) x strength, keeping its world x and z.
// The mapping is absolute: 0.5 always puts the pivot back at the height it had on start.
// Needs a Slider on its own object and a CamController with a pivot on the main camera; Start throws
// std::runtime_error otherwise.
#include "engine/scene/Component.h"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

class HeightControll : public engine::Component {
public:
    float strength = 0.1f;  // world units across one unit of slider value

    void Start() override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    void SetHeight(float f);
    static void Describe(engine::TypeBuilder<HeightControll>& t);

private:
    engine::GameObject& Pivot() const;

    engine::Ref<engine::Slider> slider;
    float mediumHeight = 0.0f;  // the pivot's world y on start
};
