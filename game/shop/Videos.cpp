/*
 * Hands video requests to the advertising service, setting the language before each one so that a
 * change in the game's settings is picked up. Without a Settings component the service keeps the
 * language it had.
 */
#include "game/shop/Videos.h"

#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/state/Settings.h"

namespace game {

void ShowVideo(const engine::Component& from, const std::string& placement) {
    auto& ads = from.services().Get<engine::AdService>();
    if (engine::GameObject* o = from.scene().Find("Settings"))
        if (auto* settings = o->GetComponent<Settings>())
            ads.SetLanguage(settings->language == Languages::Russian ? "ru" : "en");
    if (placement.empty())
        ads.Show();
    else
        ads.Show(placement);
}

bool VideosInitialized(const engine::Component& from) {
    // Find, unlike the Get above, is checked for null, so a missing service simply answers false.
    const auto* ads = from.services().Find<engine::AdService>();
    return ads && ads->IsInitialized();
}

}  // namespace game
