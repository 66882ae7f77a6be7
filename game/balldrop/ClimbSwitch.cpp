#include "game/balldrop/ClimbSwitch.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/common/Label.h"
#include "game/state/Settings.h"

const std::string& ClimbSwitch::Wording() const {
    const bool on = game::ClimbingLevelsOn(services());
    if (Settings::Of(scene()).language == Languages::Russian) return on ? onRus : offRus;
    return on ? onEng : offEng;
}

void ClimbSwitch::Start() {
    if (label) game::SetLabel(*label, Wording());
}

void ClimbSwitch::Toggle() {
    game::SetClimbingLevels(services(), !game::ClimbingLevelsOn(services()));
    services().scenes.LoadScene(services().scenes.ActiveName());
}

void ClimbSwitch::Describe(engine::TypeBuilder<ClimbSwitch>& t) {
    t.Field("label", &ClimbSwitch::label)
        .Field("onEng", &ClimbSwitch::onEng)
        .Field("offEng", &ClimbSwitch::offEng)
        .Field("onRus", &ClimbSwitch::onRus)
        .Field("offRus", &ClimbSwitch::offRus)
        .Operation("Toggle", &ClimbSwitch::Toggle);
}
