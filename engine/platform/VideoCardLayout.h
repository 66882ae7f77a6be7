#pragma once
// Where the parts of a video card sit on a screen of `width` x `height` pixels (origin lower-left, y up):
// the same layout draws the card and decides whether a press hit its close control.
#include "engine/core/Math.h"

namespace engine {

struct CardBox {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, lower-left corner and size
    bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct VideoCardLayout {
    CardBox screen;      // the whole card
    CardBox picture;     // the turning toy, a square in the upper middle
    CardBox line;        // the card's line, under the toy
    CardBox bar;         // the progress bar, along the bottom
    CardBox close;       // the close control (and the countdown before it), top right
    CardBox mark;        // the test-mode mark, top left
    float textSize = 0;  // pixels per line of the card's texts
};

VideoCardLayout LayOutVideoCard(int width, int height);

}  // namespace engine
