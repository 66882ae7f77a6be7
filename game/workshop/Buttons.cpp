/*
 * Passes button actions on to the palette function and the scene service, keeping no state of its
 * own.
 */
#include "game/workshop/Buttons.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/workshop/SetPallete.h"

// The game:: qualifier is needed, since the bare name would find this member instead.
void Buttons::SetCurrentPallete(engine::GameObject* pallete) { game::SetCurrentPallete(scene(), pallete); }
void Buttons::LoadScene(const std::string& name) { services().scenes.LoadScene(name); }

void Buttons::Describe(engine::TypeBuilder<Buttons>& t) {
    t.Operation("SetCurrentPallete", &Buttons::SetCurrentPallete).Operation("LoadScene", &Buttons::LoadScene);
}
