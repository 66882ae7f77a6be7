#pragma once
// A platform layout's box as a drawing rectangle (both in pixels, origin lower-left).
#include "engine/platform/VideoCardLayout.h"
#include "engine/render/Rect.h"

namespace engine {

inline Rect ToRect(const CardBox& b) {
    return {b.x, b.y, b.w, b.h};
}

}  // namespace engine
