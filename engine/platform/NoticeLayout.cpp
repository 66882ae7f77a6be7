#include "engine/platform/NoticeLayout.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

float Covered(const CardBox& a, const CardBox& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

float Covered(const CardBox& banner, const std::vector<CardBox>& boxes) {
    float sum = 0;
    for (const CardBox& b : boxes) sum += Covered(banner, b);
    return sum;
}

void PlaceAt(NoticeLayout& l, float x, float y) {
    const float tall = l.banner.h;
    l.banner.x = x;
    l.banner.y = y;
    const float pad = l.textSize * 0.6f;
    l.title = {x + pad, y + tall * 0.5f, l.banner.w - 2 * pad, tall * 0.45f};
    l.text = {x + pad, y + tall * 0.08f, l.banner.w - 2 * pad, tall * 0.42f};
}

}  // namespace

NoticeLayout LayOutNotice(int width, int height, const std::vector<CardBox>& keepClear) {
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float unit = std::min(w, h), margin = unit * 0.03f;
    NoticeLayout l;
    l.textSize = std::max(12.0f, unit * 0.04f);
    const float tall = l.textSize * 3.4f;
    // Wide enough for the longest reminder line (about 16 text sizes); no wider, so that in a landscape
    // window it fits between the controls at the sides.
    const float wide = std::min(w - 2 * margin, std::max(l.textSize * 17.0f, unit * 0.6f));
    l.banner = {(w - wide) * 0.5f, h - margin - tall, wide, tall};
    // Steps of a few pixels: fine enough to slip between two rows of controls, few enough to be cheap.
    const float step = std::max(2.0f, l.textSize * 0.5f);
    const float top = l.banner.y, bottom = std::min(margin, top);
    const float centre = l.banner.x, side = std::max(0.0f, centre - margin);
    float bestX = centre, bestY = top, least = std::numeric_limits<float>::max();
    for (float y = top;; y = std::max(bottom, y - step)) {
        // From the middle outward, both ways in turn.
        for (float off = 0;; off = std::min(side, off + step)) {
            for (const float x : {centre - off, centre + off}) {
                CardBox at = l.banner;
                at.x = x;
                at.y = y;
                const float c = Covered(at, keepClear);
                if (c < least) {
                    least = c;
                    bestX = x;
                    bestY = y;
                }
            }
            if (least == 0.0f || off >= side) break;
        }
        if (least == 0.0f || y <= bottom) break;
    }
    PlaceAt(l, bestX, bestY);
    return l;
}

}  // namespace engine
