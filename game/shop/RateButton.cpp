/*
 * Counts a result first and then decides whether the button stays.
 */
#include "game/shop/RateButton.h"

#include "engine/platform/Storage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"

void RateButton::Awake() {
    // There is no return here, so results are counted for a player who has rated too.
    if (services().Get<engine::Storage>().prefs.GetInt("Rated", -1) == 1) scene().Destroy(gameObject());
    game::SaveStore& saves = game::SaveStores::Of(services()).plain;
    // A count that cannot be read starts again.
    const int n = game::SaturatingAdd(saves.LoadOr("OrderCount", 0), 1);
    saves.TrySave("OrderCount", n);
    // The first result never keeps the button, not even with `waitOrders` 1, where 1 % 1 is 0.
    if (n == 1) {
        scene().Destroy(gameObject());
        return;
    }
    // Must come before the remainder below, which would divide by zero for 0. With 3, the counts
    // 3, 6 and 9 keep the button.
    if (waitOrders < 1) {
        services().log.Error("RateButton on '" + gameObject().Path() + "': waitOrders must be 1 or more");
        scene().Destroy(gameObject());
    } else if (n % waitOrders != 0) {
        scene().Destroy(gameObject());
    }
}

void RateButton::Describe(engine::TypeBuilder<RateButton>& t) {
    t.Field("waitOrders", &RateButton::waitOrders);
}
