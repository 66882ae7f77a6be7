#pragma once
// Step 8 of the frame without a device: the overlay passes and the GUI pass run against a painter that
// draws nothing, so that logic in them behaves as in a window.
#include "engine/render/ScreenDraw.h"
#include "engine/scene/HostSystem.h"

namespace engine {

class NullRenderSystem final : public HostSystem {
public:
    void Render(Services& s, Scene& scene) override;

private:
    NullScreenDraw draw_;
};

}  // namespace engine
