/*
 * Adds the power-up to an ordinary ring's break: first the base break, then the sound, then a
 * camera spin on a new object of its own.
 */
#include "game/balldrop/EffectTorus.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/DropSounds.h"
#include "game/balldrop/RotateCameraEffect.h"

void EffectTorus::Break(float timer) {
    Torus::Break(timer);
    DropSounds::Play(scene(), &DropSounds::powerUp);
    auto& spin = scene().CreateObject("effect").AddComponent<RotateCameraEffect>();
    // Has to come before Push, which makes the icon from this template. Without an `effect` the
    // spin still runs, with no icon given.
    if (effect) spin.uiIcon = effect->uiIcon;
    spin.Push();
}

void EffectTorus::Describe(engine::TypeBuilder<EffectTorus>& t) {
    t.Field("effect", &EffectTorus::effect).Operation("Break", &EffectTorus::Break);
}
