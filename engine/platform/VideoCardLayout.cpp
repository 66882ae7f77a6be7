/*
 * Scales the card's parts from the shorter screen side, with lower limits for text, button and
 * bar.
 */
#include "engine/platform/VideoCardLayout.h"

#include <algorithm>

namespace engine {

VideoCardLayout LayOutVideoCard(int width, int height) {
    // Sizes of zero or less count as one pixel, so no dimension is negative or zero.
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float unit = std::min(w, h);  // portrait, landscape and tiny screens alike
    VideoCardLayout l;
    l.screen = {0, 0, w, h};
    l.textSize = std::max(12.0f, unit * 0.05f);
    // At least 44 pixels, what a fingertip needs.
    const float button = std::max(44.0f, unit * 0.12f), margin = unit * 0.04f;
    l.close = {w - margin - button, h - margin - button, button, button};
    l.mark = {margin, h - margin - button, w * 0.5f, button};
    // On 1080 x 1920 the side is 669.6; on 1920 x 1080 half the height caps it at 540.
    const float side = std::min(unit * 0.62f, h * 0.5f);
    l.picture = {(w - side) * 0.5f, h * 0.5f - side * 0.3f, side, side};
    l.line = {margin, l.picture.y - l.textSize * 3.2f, w - 2 * margin, l.textSize * 2.8f};
    l.bar = {margin, margin, w - 2 * margin, std::max(6.0f, unit * 0.015f)};
    return l;
}

}  // namespace engine
