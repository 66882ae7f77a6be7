#pragma once
// A power-up ring: it breaks as any ring does, plays the power-up sound, and spins the camera (a
// RotateCameraEffect on a new object "effect", showing the icon of `effect`).
#include "game/balldrop/Torus.h"

class Effect;
namespace engine {
template <class T>
class TypeBuilder;
}

class EffectTorus : public Torus {
public:
    engine::Ref<Effect> effect;

    void Break(float timer) override;
    static void Describe(engine::TypeBuilder<EffectTorus>& t);
};
