#include "engine/render/InstallRendering.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlRenderSystem.h"
#include "engine/render/gl/SdlEventPump.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scene.h"

namespace engine {

void InstallRendering(Host& host, RenderMode mode) {
    Services& s = host.services();
    RegisterRenderAssets(s.assets, s.log);
    auto& overlays = s.Add(std::make_unique<OverlayPasses>());
    auto& gui = s.Add(std::make_unique<Gui>());
    // Among the overlays, so that a pass meant to cover the whole screen (the video card) covers the
    // labels too.
    overlays.Add(OverlayOrder::kGui, [&gui](Scene& scene, ScreenDraw& draw) {
        gui.RunPass(scene, draw, std::max(1, scene.services().settings.height));
    });
    if (mode == RenderMode::Null) {
        s.Add<Graphics>(std::make_unique<NullGraphics>());
        host.AddSystem(std::make_unique<NullRenderSystem>());
        return;
    }
    auto& window = s.Add(std::make_unique<gl::SdlWindow>(s.settings, mode == RenderMode::Offscreen));
    auto& graphics = static_cast<gl::GlGraphics&>(s.Add<Graphics>(std::make_unique<gl::GlGraphics>()));
    host.AddSystem(std::make_unique<gl::SdlEventPump>(window, s.input));
    host.AddSystem(std::make_unique<gl::GlRenderSystem>(window, graphics));
}

}  // namespace engine
