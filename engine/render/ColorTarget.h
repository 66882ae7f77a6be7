#pragma once
// Something whose colour animations may drive: a renderer's per-object material colour, a sprite's or a
// text's colour, a user-interface graphic's colour. Components implement it beside Component.
#include "engine/core/Color.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& c) = 0;
};

}  // namespace engine
