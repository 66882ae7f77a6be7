#include "engine/render/InstallRendering.h"

#include <memory>
#include <string>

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

namespace engine {

namespace {

// The GL renderer, made at the first frame that draws: a window started in the background has had the
// scene's loading to get ready in by then. A window that could not start is logged once, and the run
// goes on without drawing (a screenshot then says that nothing was rendered).
class FirstFrameRenderSystem final : public HostSystem {
public:
    FirstFrameRenderSystem(gl::SdlWindow& window, gl::GlGraphics& graphics)
        : window_(window), graphics_(graphics) {}

    void Render(Services& s, Scene& scene) override {
        if (!system_ && !failed_) Make(s.log);
        if (system_) system_->Render(s, scene);
    }
    void SceneUnloading(Services& s, Scene& scene) override {
        if (system_) system_->SceneUnloading(s, scene);
    }

private:
    void Make(Log& log) {
        try {
            window_.Ready();
            system_ = std::make_unique<gl::GlRenderSystem>(window_, graphics_);
        } catch (const std::exception& e) {
            failed_ = true;
            log.Error(std::string("nothing is drawn: ") + e.what());
        }
    }

    gl::SdlWindow& window_;
    gl::GlGraphics& graphics_;
    std::unique_ptr<gl::GlRenderSystem> system_;
    bool failed_ = false;
};

}  // namespace

void InstallRendering(Host& host, RenderMode mode) {
    Services& s = host.services();
    RegisterRenderAssets(s.assets, s.log);
    s.Add(std::make_unique<OverlayPasses>());
    s.Add(std::make_unique<Gui>());
    if (mode == RenderMode::Null) {
        s.Add<Graphics>(std::make_unique<NullGraphics>());
        host.AddSystem(std::make_unique<NullRenderSystem>());
        return;
    }
    const bool offscreen = mode == RenderMode::Offscreen;
    auto& window = s.Add(std::make_unique<gl::SdlWindow>(
        s.settings, offscreen, offscreen ? gl::SdlWindow::Start::InBackground : gl::SdlWindow::Start::Now));
    // The graphics service waits for the window before its first GL call.
    auto& graphics = static_cast<gl::GlGraphics&>(
        s.Add<Graphics>(std::make_unique<gl::GlGraphics>([&window] { window.Ready(); })));
    host.AddSystem(std::make_unique<gl::SdlEventPump>(window, s.input));
    host.AddSystem(std::make_unique<FirstFrameRenderSystem>(window, graphics));
}

}  // namespace engine
