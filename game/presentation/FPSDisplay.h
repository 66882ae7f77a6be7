#pragma once
// The frame time and rate in the top-left corner, "16.7 ms (60 fps)", in dark blue, from a frame time
// smoothed over about ten frames; the text is 2 % of the screen's height.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class FPSDisplay : public engine::Component {
public:
    void Update() override;
    void OnGUI() override;
    float SmoothedFrameTime() const { return deltaTime; }  // seconds

    static void Describe(engine::TypeBuilder<FPSDisplay>& t);

private:
    float deltaTime = 0.0f;
};
