#include "engine/render/NullRenderSystem.h"

#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"

namespace engine {

void NullRenderSystem::Render(Services& s, Scene& scene) {
    if (auto* overlays = s.Find<OverlayPasses>()) overlays->Run(scene, draw_);
    if (auto* gui = s.Find<Gui>()) gui->RunPass(scene, draw_, s.settings.height);
    if (auto* graphics = s.Find<Graphics>()) graphics->EndFrame(s.log);
}

}  // namespace engine
