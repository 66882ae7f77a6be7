#pragma once
// The video of the order's photo note: ShowOneAd (on the button that opens the note) shows one
// "rewardedVideo" video the first time it is called and nothing after, as long as the component lives.
// A new player is not shown it before the game has paid them once: while the tutorial step `after` (the
// one that greets the first payout) is not done, ShowOneAd does nothing and keeps its video for the
// first call after. Without `after` (or once that step is gone) it does not wait.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PhotoNoteAD : public engine::Component {
public:
    bool showed = false;
    std::string placementId = "rewardedVideo";
    engine::Ref<engine::GameObject> after;  // a tutorial step (TutorialObject); may be empty

    void ShowOneAd();
    // The video waits for `after`.
    bool Waiting() const;
    static void Describe(engine::TypeBuilder<PhotoNoteAD>& t);
};
