/*
 * Splits the anchor's number into column and row: LowerCenter, 7, gives 0.5 and 0.
 */
#include "engine/render/Rect.h"

namespace engine {

float HorizontalFraction(TextAnchor a) {
    return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}

float VerticalFraction(TextAnchor a) {
    return 1.0f - 0.5f * static_cast<float>(static_cast<int>(a) / 3);
}

}  // namespace engine
