#pragma once
// Colours written "#RRGGBB": number signs at either end are dropped, the first six characters read as
// three hexadecimal pairs (either case) and anything after them (an alpha pair, say) ignored; the colour
// is opaque. Fewer than six characters, or a non-hexadecimal one among them, throws
// std::invalid_argument naming the text.
#include <string_view>

#include "engine/core/Color.h"

namespace ColorSettings {

struct HexColor {
    engine::Color _color;
    explicit HexColor(std::string_view hex);
};

}  // namespace ColorSettings
