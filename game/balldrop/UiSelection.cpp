#include "game/balldrop/UiSelection.h"

#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool UiElementSelected(const engine::Services& services) {
    const auto* events = services.Find<engine::EventSystem>();
    return events && (events->CurrentSelected() || events->PressOnUi());
}

}  // namespace game
