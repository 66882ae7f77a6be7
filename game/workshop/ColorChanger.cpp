#include "game/workshop/ColorChanger.h"

#include <stdexcept>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

namespace Painter {

void ColorChanger::Start() { dropdown = GetComponent<engine::Dropdown>(); }

void ColorChanger::ChangeColor() {
    if (!dropdown) throw std::runtime_error("Painter.ColorChanger needs a drop-down list on its object");
    const int v = dropdown->Value();
    if (v < 0 || v >= static_cast<int>(colors.size()))
        throw std::runtime_error("drop-down value " + std::to_string(v) + " is outside the colour list");
    game::MainPainter(scene()).color = colors[static_cast<std::size_t>(v)];
}

void ColorChanger::Describe(engine::TypeBuilder<ColorChanger>& t) {
    t.Field("colors", &ColorChanger::colors).Operation("ChangeColor", &ColorChanger::ChangeColor);
}

}  // namespace Painter
