#include "game/workshop/PalleteToChoose.h"

#include "engine/scene/TypeRegistry.h"
#include "game/state/SaveAndLoad.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"

void PalleteToChoose::Awake() {
    _settings = &Settings::Of(scene());
    try {
        SaveAndLoad::LoadObject<bool>("Pallete" + std::to_string(palleteIndex));
    } catch (const SaveNotFound&) {
        if (auto* b = GetComponent<Buttons3d>()) b->SetEnabled(false);
        gameObject().SetActive(false);
    }
}

void PalleteToChoose::Describe(engine::TypeBuilder<PalleteToChoose>& t) {
    t.Field("palleteIndex", &PalleteToChoose::palleteIndex);
}
