#pragma once
// A colour theme of the ball-drop scene: what each of its five colours paints, and the three themes.
#include <array>

#include "engine/core/Color.h"
#include "game/balldrop/HexColor.h"

namespace ColorSettings {

struct ColorPreset {
    engine::Color background;  // the camera's background and the tower's cylinder
    engine::Color player;      // the ball
    engine::Color Toruses;     // the rings and their pieces
    engine::Color interface1;  // the progress bar's rounds and fill
    engine::Color interface2;  // the progress bar's background

    ColorPreset() = default;
    ColorPreset(engine::Color b, engine::Color p, engine::Color t, engine::Color i1, engine::Color i2)
        : background(b), player(p), Toruses(t), interface1(i1), interface2(i2) {}
    ColorPreset(HexColor b, HexColor p, HexColor t, HexColor i1, HexColor i2)
        : ColorPreset(b._color, p._color, t._color, i1._color, i2._color) {}
};

struct ColorPresets {
    // The three themes, in order; built once, never changed.
    static const std::array<ColorPreset, 3>& presets();
};

}  // namespace ColorSettings
