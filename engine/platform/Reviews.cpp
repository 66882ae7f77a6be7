/*
 * Each call returns a fresh operation that is already done and whose info is null, so callers must
 * check error first.
 */
#include "engine/platform/Reviews.h"

namespace engine {

std::shared_ptr<ReviewOperation> Reviews::RequestReviewFlow() {
    return std::make_shared<ReviewOperation>(ReviewOperation{true, kNoStore, nullptr});
}

std::shared_ptr<ReviewOperation> Reviews::LaunchReviewFlow(const ReviewInfo&) {
    return std::make_shared<ReviewOperation>(ReviewOperation{true, kNoStore, nullptr});
}

}  // namespace engine
