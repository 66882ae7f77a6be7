/*
 * Chooses the Russian or English option list once, in Start, so a later language change does not
 * reach it. An object without a Dropdown is left alone.
 */
#include "game/presentation/OptionsTranslate.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "game/state/Settings.h"

void OptionsTranslate::Start() {
    const Languages language = Settings::Of(scene()).language;
    if (language != Languages::Russian && language != Languages::English) return;
    auto* list = GetComponent<engine::Dropdown>();
    if (!list) return;
    list->options = language == Languages::Russian ? rus : eng;
    // Needed after the options are replaced, so the caption takes the new wording.
    list->RefreshShownValue();
}

void OptionsTranslate::Describe(engine::TypeBuilder<OptionsTranslate>& t) {
    t.Field("rus", &OptionsTranslate::rus).Field("eng", &OptionsTranslate::eng);
}
