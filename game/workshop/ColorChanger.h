#pragma once
// Painter::ColorChanger, on a drop-down list of colours: a change of the list's choice sets the painter's
// colour to that entry of `colors`.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Dropdown;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Painter {

class ColorChanger : public engine::Component {
public:
    std::vector<engine::Color> colors;

    void Start() override;
    void ChangeColor();
    static void Describe(engine::TypeBuilder<ColorChanger>& t);

private:
    engine::Ref<engine::Dropdown> dropdown;
};

}  // namespace Painter
