#include "engine/platform/NetworkWatch.h"

#include "engine/core/Log.h"
#include "engine/scene/Services.h"

namespace engine {

void NetworkWatch::SceneUnloading(Services& services, Scene&) {
    NetworkReading reading = ReadMachineNetwork(tables_);
    if (reading.reachable == services.settings.networkReachable) return;
    services.settings.networkReachable = reading.reachable;
    services.log.Info(std::move(reading.line));
}

}  // namespace engine
