#pragma once
// Where the in-game notice of a reminder sits on a screen of `width` x `height` pixels (origin lower-left):
// a banner as wide as its text needs (the screen's width in a narrow window), as high as it can be
// without covering any of the boxes `keepClear` (the game's controls, pixels, lower-left origin): at the
// top middle, under the system's edge, when that covers none; else at the highest place, nearest the
// middle, that covers none; and where every place covers some, at the one that covers the least of them
// (the first of equals in that order).
#include <vector>

#include "engine/platform/VideoCardLayout.h"

namespace engine {

struct NoticeLayout {
    CardBox banner;
    CardBox title, text;
    float textSize = 0;  // pixels per line
};

NoticeLayout LayOutNotice(int width, int height, const std::vector<CardBox>& keepClear = {});

}  // namespace engine
