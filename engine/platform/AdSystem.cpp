/*
 * Connects the AdService to the frame loop: PollInput gives it the frame number, then AfterStarts
 * steps it with that frame's input and screen size. Without a registered AdService both do
 * nothing.
 */
#include "engine/platform/AdSystem.h"

#include <memory>

#include "engine/platform/AdService.h"
#include "engine/scene/Host.h"

namespace engine {

void AdSystem::PollInput(Services& s) {
    // Frames counted from 0, as scripted input counts them.
    if (auto* ads = s.Find<AdService>()) ads->BeginFrame(s.clock.FrameCount() - 1);
}

void AdSystem::AfterStarts(Services& s, Scene&) {
    // Unscaled time keeps a video at real speed when game time is slowed or stopped.
    if (auto* ads = s.Find<AdService>())
        ads->Step(s.input, s.clock.UnscaledDeltaTime(), s.settings.width, s.settings.height, s.log);
}

void InstallAds(Host& host, AdsMode mode) {
    Services& s = host.services();
    const auto root = s.assets.Root();
    InstallAds(host, mode, LoadVideoCatalogue(root / "videos.json", root, s.log));
}

void InstallAds(Host& host, AdsMode mode, VideoCatalogue catalogue) {
    host.services().Add(std::make_unique<AdService>(mode, std::move(catalogue)));
    host.AddSystem(std::make_unique<AdSystem>());
}

}  // namespace engine
