#pragma once
// Where the in-game notice of a reminder sits on a screen of `width` x `height` pixels (origin lower-left):
// a banner across the top, under the system's edge.
#include "engine/platform/VideoCardLayout.h"

namespace engine {

struct NoticeLayout {
    CardBox banner;
    CardBox title, text;
    float textSize = 0;  // pixels per line
};

NoticeLayout LayOutNotice(int width, int height);

}  // namespace engine
