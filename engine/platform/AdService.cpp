#include "engine/platform/AdService.h"

namespace engine {

void AdService::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = mode_ != AdsMode::Off;
}

bool AdService::IsReady(const std::string&) const { return initialized_ && mode_ == AdsMode::Ready; }

}  // namespace engine
