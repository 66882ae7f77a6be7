#pragma once
// The "Climbing levels" switch of the ball-drop menu, on a button: its `label` shows, in Settings'
// language, the wording for the stored choice (game/balldrop/ClimbingLevels.h); Toggle (the button's
// click) stores the other choice and loads the scene again, so that the tower is built the new way.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ClimbSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> label;
    std::string onEng, offEng, onRus, offRus;

    void Start() override;
    void Toggle();
    // The wording `label` shows now.
    const std::string& Wording() const;

    static void Describe(engine::TypeBuilder<ClimbSwitch>& t);
};
