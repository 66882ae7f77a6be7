#pragma once
// The advertising service for video advertisements. This is the game's own local service: "videos" are
// full-screen cards shown by the game itself. The command line's --ads picks its state: ready (initialises,
// placements ready), unready (initialises, nothing ready), off (never initialises).
#include <string>

#include "engine/scene/HostSettings.h"
#include "engine/scene/Services.h"

namespace engine {

class AdService final : public Service {
public:
    explicit AdService(AdsMode mode) : mode_(mode) {}

    // Starts the service with the game identifier (seven decimal digits) and the test-mode flag.
    // With --ads off it stays uninitialised.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    bool IsReady(const std::string& placement) const;
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    AdsMode Mode() const { return mode_; }
    void SetMode(AdsMode m) { mode_ = m; }

private:
    AdsMode mode_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
};

}  // namespace engine
