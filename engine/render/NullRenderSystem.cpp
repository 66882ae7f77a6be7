/*
 * Runs the overlay passes on the painter, then ends the graphics frame; a step whose service is
 * absent is skipped.
 */
#include "engine/render/NullRenderSystem.h"

#include "engine/render/Graphics.h"
#include "engine/render/ScreenDraw.h"

namespace engine {

void NullRenderSystem::Render(Services& s, Scene& scene) {
    if (auto* overlays = s.Find<OverlayPasses>()) overlays->Run(scene, draw_);
    if (auto* graphics = s.Find<Graphics>()) graphics->EndFrame(s.log);
}

}  // namespace engine
