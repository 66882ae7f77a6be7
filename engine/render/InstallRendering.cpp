#include "engine/render/InstallRendering.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ScreenMode.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlRenderSystem.h"
#include "engine/render/gl/SdlEventPump.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/Host.h"
#include "engine/scene/RunBeside.h"
#include "engine/scene/Scene.h"

namespace engine {

void BeginRendering(Host& host, RenderMode mode) {
    Services& s = host.services();
    RegisterRenderAssets(s.assets, s.log);
    auto& overlays = s.Add(std::make_unique<OverlayPasses>());
    auto& gui = s.Add(std::make_unique<Gui>());
    s.Add(std::make_unique<ScreenMode>());
    // Among the overlays, so that a pass meant to cover the whole screen (the video card) covers the
    // labels too.
    overlays.Add(OverlayOrder::kGui, [&gui](Scene& scene, ScreenDraw& draw) {
        gui.RunPass(scene, draw, std::max(1, scene.services().settings.height));
    });
    if (mode == RenderMode::Null) {
        s.Add<Graphics>(std::make_unique<NullGraphics>());
        host.AddSystem(std::make_unique<NullRenderSystem>(), HostPhase::Render);
        return;
    }
    // Added now so that it goes after everything added later, the GL objects among them.
    s.Add(std::make_unique<gl::SdlWindow>(mode == RenderMode::Offscreen));
}

// The first frame's labels, rasterised while the window is still opening (a font that cannot be read is
// the text cache's warning, as at any frame).
static void PrepareLabels(Services& s, gl::TextCache& labels) {
    if (Scene* scene = s.scenes.Active()) labels.Prepare(*scene, labels.DefaultFont(s));
}

void FinishRendering(Host& host, const std::function<void()>& meanwhile) {
    Services& s = host.services();
    auto* window = s.Find<gl::SdlWindow>();
    if (!window || window->IsOpen()) {
        if (meanwhile) meanwhile();
        return;
    }
    auto text = std::make_unique<gl::TextCache>(&s.log);
    if (meanwhile)
        RunBeside(
            s,
            [&meanwhile, &s, &labels = *text] {
                meanwhile();
                PrepareLabels(s, labels);
            },
            [&] { window->Open(s.settings); });
    else
        window->Open(s.settings);
    auto& graphics = static_cast<gl::GlGraphics&>(s.Add<Graphics>(std::make_unique<gl::GlGraphics>()));
    host.AddSystem(std::make_unique<gl::SdlEventPump>(*window, s.input, s.Get<ScreenMode>()),
                   HostPhase::Window);
    host.AddSystem(std::make_unique<gl::GlRenderSystem>(*window, graphics, std::move(text)),
                   HostPhase::Render);
}

void InstallRendering(Host& host, RenderMode mode) {
    BeginRendering(host, mode);
    FinishRendering(host);
}

}  // namespace engine
