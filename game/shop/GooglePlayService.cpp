#include "game/shop/GooglePlayService.h"

#include "engine/platform/Reviews.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebBrowser.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

// Built outside the routine: a lambda's own type must not land in the routine's frame.
static engine::WaitUntil Finished(std::shared_ptr<engine::ReviewOperation> operation) {
    // The lambda holds its own shared pointer, which keeps the operation alive for as long as the
    // wait polls it.
    return {[operation] { return operation->done; }};
}

namespace {
#if defined(__ANDROID__)
constexpr bool kAppStore = true;
#else
constexpr bool kAppStore = false;
#endif
}  // namespace

const std::string& GooglePlayService::RatePage() const {
    return kAppStore ? storePage : gamePage;
}

void GooglePlayService::RateApp() {
    services().Get<engine::Storage>().prefs.SetInt("Rated", 1);
    services().Get<engine::WebBrowser>().OpenUrl(RatePage());
}

void GooglePlayService::StartReviews() {
    StartRoutine(RequestReviews());
}

engine::Routine GooglePlayService::RequestReviews() {
    auto& reviews = services().Get<engine::Reviews>();
    const auto request = reviews.RequestReviewFlow();
    co_await Finished(request);
    // The information is tested apart from the error code because it is dereferenced for the
    // launch.
    if (request->error != 0 || !request->info) co_return;
    // Kept in the member until the launch has finished, then let go.
    reviewInfo_ = request->info;
    const auto launch = reviews.LaunchReviewFlow(*reviewInfo_);
    co_await Finished(launch);
    reviewInfo_.reset();
}

void GooglePlayService::Describe(engine::TypeBuilder<GooglePlayService>& t) {
    t.Field("storePage", &GooglePlayService::storePage)
        .Field("gamePage", &GooglePlayService::gamePage)
        .Operation("RateApp", &GooglePlayService::RateApp)
        .Operation("RequestReviews", &GooglePlayService::StartReviews);
}
