/*
 * Decides when to ask for an interstitial video. Only Show keeps a count, in the preferences, so
 * its passes carry over between sessions; the other two calls neither read nor change it.
 */
#include "game/shop/AD.h"

#include "engine/platform/Storage.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/shop/Videos.h"

namespace {
constexpr const char* kCounter = "startAd";
constexpr int kPassesBetween = 5;
}  // namespace

void AD::Show() {
    auto& prefs = services().Get<engine::Storage>().prefs;
    const int passes = prefs.GetInt(kCounter, 0);
    if (game::VideosInitialized(*this) && passes == kPassesBetween) {
        game::ShowVideo(*this);
        prefs.SetInt(kCounter, 0);
    } else {
        // A pass is counted here also when the service is not initialised.
        prefs.SetInt(kCounter, game::SaturatingAdd(passes, 1));
    }
}

void AD::ShowAnyway() {
    if (game::VideosInitialized(*this)) game::ShowVideo(*this);
}

void AD::ReloadOrders() {
    game::ShowVideo(*this);
}

void AD::Describe(engine::TypeBuilder<AD>& t) {
    t.Operation("Show", &AD::Show)
        .Operation("ShowAnyway", &AD::ShowAnyway)
        .Operation("ReloadOrders", &AD::ReloadOrders);
}
