#include "game/workshop/ColorCell.h"

#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/state/Settings.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

void ColorCell::GetPallete() {
    const Pallete* pallete = Settings::Of(scene()).GetPallete();
    if (!pallete)
        throw std::runtime_error("there is no current palette (Settings needs a palette at position 0)");
    if (index < 0 || index >= static_cast<int>(pallete->colors.size()))
        throw std::runtime_error("cell index " + std::to_string(index) + " is outside the current palette");
    color = pallete->colors[static_cast<std::size_t>(index)];
}

void ColorCell::Awake() {
    GetPallete();
    // The colour must be fetched first. A cell without a renderer or material still keeps its
    // colour for presses.
    if (auto* r = GetComponent<engine::Renderer>(); r && r->material()) r->material()->SetColor(color);
}

void ColorCell::OnMouseDown() {
    game::MainPainter(scene()).color = color;
    WorkshopSounds::Play(scene(), &WorkshopSounds::colorPick);
}

void ColorCell::Describe(engine::TypeBuilder<ColorCell>& t) {
    t.Field("index", &ColorCell::index).Field("color", &ColorCell::color);
}
