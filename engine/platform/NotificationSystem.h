#pragma once
// The notification service's part in the frame loop (step 3, beside the advertising service's): it
// delivers due reminders by the host's local clock and times the in-game notice.
#include "engine/scene/HostSystem.h"

namespace engine {

class NotificationSystem final : public HostSystem {
public:
    void AfterStarts(Services& services, Scene& scene) override;
};

}  // namespace engine
