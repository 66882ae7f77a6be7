/*
 * Passes presses and releases to PlayerMovement::Push, which is a toggle, so a press and its
 * release must both get through or both be dropped; clickable remembers a dropped press until its
 * release.
 */
#include "game/balldrop/PlayerController.h"

#include "engine/scene/Services.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/UiSelection.h"

void PlayerController::Start() {
    movement = GetComponent<PlayerMovement>();
}

void PlayerController::Update() {
    const engine::Input& input = services().input;
    if (input.PointerPressed() && game::UiElementSelected(services())) {
        clickable = false;
        return;
    }
    if (input.PointerReleased() && !clickable) {
        clickable = true;
        return;
    }
    if (!movement) return;
    if (input.PointerPressed()) movement->Push();
    if (input.PointerReleased()) movement->Push();
}
