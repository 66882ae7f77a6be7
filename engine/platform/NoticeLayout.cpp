/*
 * Computes the notice's boxes from the screen's shorter side, so that it keeps its proportions in
 * portrait and landscape.
 */
#include "engine/platform/NoticeLayout.h"

#include <algorithm>

namespace engine {

NoticeLayout LayOutNotice(int width, int height) {
    // Clamped to 1 so that a zero or negative size still gives positive dimensions.
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float unit = std::min(w, h), margin = unit * 0.03f;
    NoticeLayout l;
    // At 1080 x 1920 the text is 43.2 pixels, the banner 146.88 tall and its lower edge at
    // 1740.72.
    l.textSize = std::max(12.0f, unit * 0.04f);
    const float tall = l.textSize * 3.4f;
    l.banner = {margin, h - margin - tall, w - 2 * margin, tall};
    const float pad = l.textSize * 0.6f;
    l.title = {l.banner.x + pad, l.banner.y + tall * 0.5f, l.banner.w - 2 * pad, tall * 0.45f};
    l.text = {l.banner.x + pad, l.banner.y + tall * 0.08f, l.banner.w - 2 * pad, tall * 0.42f};
    return l;
}

}  // namespace engine
