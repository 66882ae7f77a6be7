#pragma once
// The world-space bounds of what an object and its active descendants draw (enabled mesh and sprite
// renderers). False when nothing of it is drawn.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

bool VisibleBounds(const GameObject& object, Vec3& min, Vec3& max);

}  // namespace engine
