#pragma once
// The store's in-app review service: a request for the review flow, then a launch of the flow with the
// review information the request returned; both complete later (poll Done) with an error code, 0 for
// none. The desktop build has no store: every request completes at once with kNoStore, so a review
// routine ends without showing anything. Tests may install a service of their own.
#include <memory>

#include "engine/scene/Services.h"

namespace engine {

struct ReviewInfo {};

struct ReviewOperation {
    bool done = false;
    int error = 0;
    std::shared_ptr<ReviewInfo> info;  // of a successful request
};

class Reviews : public Service {
public:
    static constexpr int kNoStore = 1;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow();
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace engine
