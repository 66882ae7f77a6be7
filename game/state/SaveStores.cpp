/*
 * Finds the host's pair of save stores or registers it on first use, so later callers share it.
 */
#include "game/state/SaveStores.h"

namespace game {

SaveStores& SaveStores::Of(engine::Services& services) {
    if (SaveStores* stores = services.Find<SaveStores>()) return *stores;
    return services.Add(
        std::make_unique<SaveStores>(services.Get<engine::Storage>(), services.log, services.clock));
}

}  // namespace game
