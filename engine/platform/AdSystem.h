#pragma once
// The advertising service's part in the frame loop. At step 3 of every frame (after the start steps and
// scripted calls, before physics, pointer events and updates) it lets the AdService advance: readiness,
// the playing video's time, a press on its close control, the input withheld from the game while a video
// shows, and the listeners' callbacks.
#include "engine/platform/VideoCatalogue.h"
#include "engine/scene/HostSettings.h"
#include "engine/scene/HostSystem.h"

namespace engine {

class Host;

class AdSystem final : public HostSystem {
public:
    void PollInput(Services& services) override;
    void AfterStarts(Services& services, Scene& scene) override;
};

// Adds the AdService, with the cards of `videos.json` in the content folder (see VideoCatalogue), and
// its AdSystem. Install it after the input backends and scripted input, so that it sees their input.
void InstallAds(Host& host, AdsMode mode);
// The same with cards given in code (tests).
void InstallAds(Host& host, AdsMode mode, VideoCatalogue catalogue);

}  // namespace engine
