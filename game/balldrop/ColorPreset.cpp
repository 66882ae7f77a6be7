/*
 * Holds the ball-drop game's colour themes as one constant table, built on the first call and
 * handed out by reference.
 */
#include "game/balldrop/ColorPreset.h"

namespace ColorSettings {

const std::array<ColorPreset, 3>& ColorPresets::presets() {
    // Arguments run background, ball, rings, interface1, interface2. In each theme the rings and
    // interface1 share a colour, so the progress bar's fill matches the rings.
    static const std::array<ColorPreset, 3> table = {
        ColorPreset(HexColor("#EF476F"), HexColor("#00FFFF"), HexColor("#00FFBD"), HexColor("#00FFBD"),
                    HexColor("#06D6A0")),
        ColorPreset(HexColor("#ffcda3"), HexColor("#ef4f4f"), HexColor("#ef4f4f"), HexColor("#ef4f4f"),
                    HexColor("#ee9595")),
        ColorPreset(HexColor("#f6ecf0"), HexColor("#949cdf"), HexColor("#949cdf"), HexColor("#949cdf"),
                    HexColor("#a7c5eb"))};
    return table;
}

}  // namespace ColorSettings
