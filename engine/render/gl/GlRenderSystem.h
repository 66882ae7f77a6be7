#pragma once
// Step 8 of the frame with a GL context: every enabled camera in ascending depth draws into the frame
// picture (through the image effects on its object, when it has any), then the screen-space overlays
// (the user interface) and the immediate-mode GUI pass; the picture then goes to the window.
//
// Image effects: a component on a camera's object whose type overrides OnRenderImage(source,
// destination) gets the camera's picture and must draw into the destination (Graphics::Blit and
// friends). Effects run in component order; one that does not write its destination when called is
// taken as no effect and not asked again. A camera without effects draws straight into the frame.
#include <memory>
#include <set>
#include <typeindex>

#include "engine/render/Gui.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/gl/FrameFences.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlScreenDraw.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/HostSystem.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class GlRenderSystem final : public HostSystem {
public:
    // `text` may hold rasters made already (TextCache::Prepare).
    GlRenderSystem(SdlWindow& window, GlGraphics& graphics, std::unique_ptr<TextCache> text);
    ~GlRenderSystem() override;
    void Render(Services& s, Scene& scene) override;
    void SceneUnloading(Services& s, Scene& scene) override;

    TextureCache& Textures() { return textures_; }
    SceneRenderer& Scenes() { return scene_; }

private:
    void DrawCameras(Services& s, Scene& scene);
    void DrawCamera(Services& s, Scene& scene, Camera& camera, const std::vector<Component*>& effects,
                    const DepthSlice& slice);
    std::vector<Component*> Effects(Camera& camera) const;
    void RunEffects(Scene& scene, const std::vector<Component*>& effects, RenderTexture& picture);
    void Present();

    SdlWindow& window_;
    GlGraphics& graphics_;
    TextureCache textures_;
    MeshCache meshes_;
    VertexStream stream_;
    std::unique_ptr<TextCache> text_;
    Program screenProgram_;
    ScreenPainter painter_;
    SceneRenderer scene_;
    std::unique_ptr<RenderTexture> frame_;
    FrameFences fences_;
    std::set<std::type_index> notEffects_;
    bool fenceWarned_ = false;
    long frames_ = 0;
    Services* services_ = nullptr;
};

}  // namespace engine::gl
