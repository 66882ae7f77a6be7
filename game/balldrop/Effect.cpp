/*
 * Runs a power-up effect from Push to Finish. Push makes the icon and calls Interact, which starts
 * EffectEnum as a routine; being virtual, these let a derived effect replace one stage and keep
 * the others.
 */
#include "game/balldrop/Effect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

void Effect::Push() {
    if (uiIcon) icon_ = &scene().Instantiate(*uiIcon);
    Interact();
}

void Effect::Interact() {
    StartRoutine(EffectEnum());
}

engine::Routine Effect::EffectEnum() {
    co_await engine::NextFrame{};
}

void Effect::Finish() {
    scene().Destroy(gameObject());
    // The effect's own object was marked just above but goes only at the end of the frame, so
    // `icon_` can still be read here. It is empty when there was no template.
    if (icon_) scene().Destroy(*icon_);
}
