#include "game/workshop/PalleteToChoose.h"

#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"
#include "game/state/PalleteOwnership.h"

void PalleteToChoose::Awake() {
    _settings = &Settings::Of(scene());
    if (!game::PalleteOwned(services(), palleteIndex)) SetShown(false);
}

void PalleteToChoose::ShowIfOwned() {
    if (game::PalleteOwned(services(), palleteIndex)) SetShown(true);
}

void PalleteToChoose::SetShown(bool shown) {
    // Button and object are switched together, so showing the choice also undoes the disabling
    // done in Awake. A choice without a Buttons3d just changes its active state.
    if (auto* b = GetComponent<Buttons3d>()) b->SetEnabled(shown);
    gameObject().SetActive(shown);
}

void PalleteToChoose::Describe(engine::TypeBuilder<PalleteToChoose>& t) {
    t.Field("palleteIndex", &PalleteToChoose::palleteIndex)
        .Operation("ShowIfOwned", &PalleteToChoose::ShowIfOwned);
}
