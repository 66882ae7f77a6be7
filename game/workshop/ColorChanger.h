#pragma once
// Painter::ColorChanger, on a drop-down list of colours: a change of the list's choice sets the painter's
// colour to that entry of `colors`.
// It keeps the list in step with the colour cells: when the current palette of "Settings" changes,
// `colors` become that palette's colours and the list shows them as swatches; when the painter's colour
// is one of them (a cell was pressed), the list shows that entry, without running its events.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Pallete;
class Settings;
class newTouchPainter;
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
    void Update() override;
    void ChangeColor();
    static void Describe(engine::TypeBuilder<ColorChanger>& t);

private:
    void ShowColours();
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<Pallete> shown_;
    engine::Ref<Settings> _settings;
    engine::Ref<newTouchPainter> painter_;
};

}  // namespace Painter
