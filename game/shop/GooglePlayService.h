#pragma once
// Rating the game. RateApp (from the scene data) remembers that the player rated (preference "Rated" =
// 1) and opens the game's page: `storePage`, its page in the app store, in a phone build that has one;
// `gamePage`, the game's own web page, everywhere else (the desktop and the web, which have no store to
// rate in). RequestReviews is the store's in-app review: request the review flow, and when that succeeds
// launch it with the information returned; any error ends it quietly and nothing is stored. Nothing in
// the game starts it by itself; the scene data may.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
struct ReviewInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

class GooglePlayService : public engine::Component {
public:
    std::string storePage;  // an http or https address
    std::string gamePage;   // an http or https address

    // The page RateApp opens in this build.
    const std::string& RatePage() const;
    void RateApp();
    void StartReviews();  // starts RequestReviews
    engine::Routine RequestReviews();
    static void Describe(engine::TypeBuilder<GooglePlayService>& t);

private:
    std::shared_ptr<engine::ReviewInfo> reviewInfo_;
};
