#pragma once
// Keeps the host's network setting (HostSettings::networkReachable) as the machine has it when each scene
// is made: it asks the machine again as a scene ends, before the next one's objects are created, so that
// what they decide at their creation (the no-network message) sees the network of that moment. A change
// is an information line in the log. For runs that were given no answer and may look (a window); see
// NetworkState.h.
#include <utility>

#include "engine/platform/NetworkState.h"
#include "engine/scene/HostSystem.h"

namespace engine {

class NetworkWatch final : public HostSystem {
public:
    explicit NetworkWatch(NetworkTables tables = {}) : tables_(std::move(tables)) {}
    void SceneUnloading(Services& services, Scene& scene) override;

private:
    NetworkTables tables_;
};

}  // namespace engine
