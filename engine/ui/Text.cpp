/*
 * Draws a label by converting its canvas-unit font size to pixels and passing the string and style
 * on; an empty string draws nothing.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Text::Draw(ScreenDraw& draw, const Rect& rect, float scale) {
    if (text.empty()) return;
    TextStyle style;
    // Rounds to the nearest pixel and never goes below 1: size 14 at scale 1.5 gives 21, while at
    // scale 0.03 it gives 1 instead of 0.
    style.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    style.color = color;
    style.alignment = alignment;
    style.font = font;
    draw.Text(rect, text, style);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Operation("SetText", &Text::SetText);
}

}  // namespace engine
