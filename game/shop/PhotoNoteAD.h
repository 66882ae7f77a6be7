#pragma once
// The video of the order's photo note: ShowOneAd (on the button that opens the note) shows one
// "rewardedVideo" video the first time it is called and nothing after, as long as the component lives.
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

    void ShowOneAd();
    static void Describe(engine::TypeBuilder<PhotoNoteAD>& t);
};
