#pragma once
// Rating the game. RateApp (from the scene data) remembers that the player rated (preference "Rated" =
// 1) and opens the game's store page, `storePage`. RequestReviews is the store's in-app review: request
// the review flow, and when that succeeds launch it with the information returned; any error ends it
// quietly and nothing is stored. Nothing in the game starts it by itself; the scene data may.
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

    void RateApp();
    void StartReviews();  // starts RequestReviews
    engine::Routine RequestReviews();
    static void Describe(engine::TypeBuilder<GooglePlayService>& t);

private:
    std::shared_ptr<engine::ReviewInfo> reviewInfo_;
};
