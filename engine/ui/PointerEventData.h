#pragma once
// What a user-interface pointer event tells its receivers. Positions are screen pixels, lower-left
// origin, y up.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};                    // movement since the last frame
    Vec2 pressPosition{0, 0};            // where the current press began
    GameObject* pointerPress = nullptr;  // receiver of the press (pointer down), or null
    GameObject* pointerDrag = nullptr;   // receiver of the drag, or null
    GameObject* pointerEnter = nullptr;  // receiver the pointer is over, or null
    bool dragging = false;               // moved past the drag threshold since the press
    bool eligibleForClick = false;
};

}  // namespace engine
