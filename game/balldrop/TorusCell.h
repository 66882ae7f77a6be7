#pragma once
// A piece of a broken ring. When it first appears it takes the theme's ring colour (materials named
// "Black" stay black, and so do the piece's own copies of them) and flies outward and up: an impulse and a
// turning impulse along normalize(x, 2, z) of its world position, each GameSettings.brokeForce times a random
// 0.1..1.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class TorusCell : public engine::Component {
public:
    void Awake() override;
    static void Describe(engine::TypeBuilder<TorusCell>&) {}
};
