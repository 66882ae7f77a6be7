#include "game/workshop/ColorChanger.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/state/Settings.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

namespace Painter {

void ColorChanger::Start() {
    dropdown = GetComponent<engine::Dropdown>();
    _settings = &Settings::Of(scene());
    painter_ = &game::MainPainter(scene());
    ShowColours();
}

void ColorChanger::Update() {
    if (!dropdown || !_settings || !painter_) return;
    Pallete* current = _settings->GetPallete();
    // shown_ remembers the palette last copied, so the options are rebuilt only when another
    // palette becomes current. This happens before the search below, so the index found belongs to
    // the new colours.
    if (current && current != shown_.get()) {
        colors = current->colors;
        shown_ = current;
        ShowColours();
    }
    const engine::Color painting = painter_->color;
    // With colours red, green, blue and a green painter the value becomes 1. Of equal colours the
    // first is taken, and a colour not in the list leaves the value as it was.
    const auto at = std::find(colors.begin(), colors.end(), painting);
    if (at != colors.end()) dropdown->SetValueWithoutNotify(static_cast<int>(at - colors.begin()));
}

void ColorChanger::ShowColours() {
    if (!dropdown) return;
    dropdown->optionColors = colors;
    dropdown->RefreshShownValue();
}

void ColorChanger::ChangeColor() {
    if (!dropdown) throw std::runtime_error("Painter.ColorChanger needs a drop-down list on its object");
    const int v = dropdown->Value();
    if (v < 0 || v >= static_cast<int>(colors.size()))
        throw std::runtime_error("drop-down value " + std::to_string(v) + " is outside the colour list");
    game::MainPainter(scene()).color = colors[static_cast<std::size_t>(v)];
    WorkshopSounds::Play(scene(), &WorkshopSounds::colorPick);
}

void ColorChanger::Describe(engine::TypeBuilder<ColorChanger>& t) {
    t.Field("colors", &ColorChanger::colors).Operation("ChangeColor", &ColorChanger::ChangeColor);
}

}  // namespace Painter
