// The in-app review service the desktop and web builds ship: there is no store to review in.
#include <gtest/gtest.h>

#include "engine/platform/Reviews.h"

namespace engine {
namespace {

TEST(Reviews, WithoutAStoreEveryRequestFailsAtOnceAndReturnsNothing) {
    Reviews reviews;
    const auto request = reviews.RequestReviewFlow();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->done) << "nothing would ever complete it";
    EXPECT_EQ(request->error, Reviews::kNoStore);
    EXPECT_EQ(request->info, nullptr);

    const ReviewInfo info;
    const auto launch = reviews.LaunchReviewFlow(info);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, Reviews::kNoStore);
}

}  // namespace
}  // namespace engine
