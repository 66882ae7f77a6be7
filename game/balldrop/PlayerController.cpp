#include "game/balldrop/PlayerController.h"

#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"
#include "game/balldrop/PlayerMovement.h"

void PlayerController::Start() {
    movement = GetComponent<PlayerMovement>();
}

bool PlayerController::SomethingSelected() const {
    const auto* events = services().Find<engine::EventSystem>();
    return events && events->CurrentSelected();
}

void PlayerController::Update() {
    const engine::Input& input = services().input;
    if (input.PointerPressed() && SomethingSelected()) {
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
