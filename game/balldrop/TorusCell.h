#pragma once
// A piece of a broken ring. When it first appears it takes the theme's ring colour (materials named
// "Black" stay black, and so do the piece's own copies of them) and flies outward and up: an impulse and a
// turning impulse along normalize(x, 2, z) of its world position, each GameSettings.brokeForce times a random
// 0.1..1 (the pieces' mass, which comes with the ring templates, sets how fast that is). A piece that comes
// nearer the main camera than GameSettings.pieceNearZone along its view shrinks and is gone (deactivated)
// at half of it, so that none flies into the lens and covers the view.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class TorusCell : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<TorusCell>&) {}

private:
    engine::Vec3 scale_{1.0f};  // the piece's own scale, before any shrinking
    float nearZone_ = 0.0f;     // world units; see GameSettings::pieceNearZone
};
