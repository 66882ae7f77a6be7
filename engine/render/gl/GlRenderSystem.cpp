#include "engine/render/gl/GlRenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::gl {

// GPU copies of textures and meshes that are gone are freed this often (frames).
static constexpr long kCollectEvery = 120;

// The font callback runs later, when the painter asks for a font; it yields null until the first
// Render has set the services.
GlRenderSystem::GlRenderSystem(SdlWindow& window, GlGraphics& graphics, std::unique_ptr<TextCache> text)
    : window_(window),
      graphics_(graphics),
      text_(std::move(text)),
      screenProgram_("Screen", kColorVertex, kColorFragment),
      painter_(screenProgram_, textures_, stream_, *text_,
               [this] { return services_ ? text_->DefaultFont(*services_) : nullptr; }),
      scene_(textures_, meshes_, stream_, *text_) {}

GlRenderSystem::~GlRenderSystem() {
    graphics_.Destroy(frame_);
}

std::vector<Component*> GlRenderSystem::Effects(Camera& camera) const {
    std::vector<Component*> out;
    for (const auto& c : camera.gameObject().Components()) {
        if (!c->Enabled() || c->DestroyRequested() || !c->Type().hasImageEffect) continue;
        const Component& component = *c;
        if (!notEffects_.count(typeid(component))) out.push_back(c.get());
    }
    return out;
}

void GlRenderSystem::RunEffects(Scene& scene, const std::vector<Component*>& effects,
                                RenderTexture& picture) {
    // The source is the camera's picture, a temporary taken in this loop, or finally the frame.
    // With two working effects the path is picture, temporary, frame.
    RenderTexture* source = &picture;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture& destination =
            last ? *frame_ : graphics_.GetTemporary(frame_->Width(), frame_->Height());
        const auto before = destination.Writes();
        Component& effect = *effects[i];
        scene.Guard(effect, "OnRenderImage", [&] { effect.OnRenderImage(*source, destination); });
        // An unchanged write count means the effect drew nothing. Its whole type is then
        // remembered, its unused temporary is returned, and the source stays as it was for the
        // next effect.
        if (destination.Writes() == before) {
            notEffects_.insert(typeid(effect));
            if (!last) graphics_.ReleaseTemporary(destination);
            continue;
        }
        if (source != &picture) graphics_.ReleaseTemporary(*source);
        source = &destination;
    }
    // The source is the frame only if the last effect wrote. Otherwise the latest result, or the
    // untouched picture, still has to be copied over.
    if (source == frame_.get()) return;
    graphics_.Blit(*source, *frame_);
    if (source != &picture) graphics_.ReleaseTemporary(*source);
}

void GlRenderSystem::DrawCamera(Services& s, Scene& scene, Camera& camera,
                                const std::vector<Component*>& effects, const DepthSlice& slice) {
    if (effects.empty()) {
        graphics_.BindTarget(*frame_);
        scene_.Draw(scene, camera, frame_->Width(), frame_->Height(), text_->DefaultFont(s), slice);
        return;
    }
    RenderTexture& picture = graphics_.GetTemporary(frame_->Width(), frame_->Height(), true);
    if (camera.clearFlags != CameraClear::Color) graphics_.Blit(*frame_, picture);
    graphics_.BindTarget(picture);
    scene_.Draw(scene, camera, picture.Width(), picture.Height(), text_->DefaultFont(s));
    picture.MarkWritten();
    RunEffects(scene, effects, picture);
    graphics_.ReleaseTemporary(picture);
}

// Cameras that draw straight into the frame picture share its depth buffer. A camera clearing depth only
// there would fill the whole buffer again (a software rasteriser's costliest step, as much as the frame's
// own clear); instead each such camera takes the next slice of the depth range, nearer than the ones
// before, which its depth test then keeps apart from them as a clear would. A camera that clears nothing
// goes on in the slice before it; one with image effects draws into a picture of its own.
// The frame picture starts black, but when the first camera clears it to its background itself, a black
// fill first would be a second pass over every colour, depth and stencil byte for nothing.
void GlRenderSystem::DrawCameras(Services& s, Scene& scene) {
    const std::vector<Camera*> cameras = Camera::InDrawOrder(scene);
    std::vector<std::vector<Component*>> effects;
    for (Camera* camera : cameras) effects.push_back(Effects(*camera));
    if (cameras.empty() || !effects.front().empty() || cameras.front()->clearFlags != CameraClear::Color)
        ClearTarget(Color{0, 0, 0, 1});
    std::vector<int> sliceOf;
    int slices = 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera* camera = cameras[i];
        const bool fresh = slices == 0 || camera->clearFlags != CameraClear::Nothing;
        if (effects[i].empty() && fresh) ++slices;
        sliceOf.push_back(effects[i].empty() ? std::max(0, slices - 1) : -1);
    }
    int last = -1;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        DepthSlice slice;
        if (sliceOf[i] >= 0) {
            const float k = static_cast<float>(std::max(1, slices)), n = static_cast<float>(sliceOf[i]);
            slice = {1.0f - (n + 1.0f) / k, 1.0f - n / k, sliceOf[i] != last};
            last = sliceOf[i];
        }
        DrawCamera(s, scene, *cameras[i], effects[i], slice);
    }
}

void GlRenderSystem::Present() {
    if (window_.Offscreen()) return;
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    // The blit stretches the picture when the window's drawable size differs. It leaves the window
    // bound for drawing, so whatever draws next has to bind its own target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, graphics_.Framebuffer(*frame_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frame_->Width(), frame_->Height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    window_.Swap();
}

void GlRenderSystem::Render(Services& s, Scene& scene) {
    services_ = &s;
    const int w = std::max(1, s.settings.width), h = std::max(1, s.settings.height);
    if (!frame_ || frame_->Width() != w || frame_->Height() != h) {
        graphics_.Destroy(frame_);
        frame_ = graphics_.Create(w, h, true);
    }
    graphics_.BindTarget(*frame_);
    DrawCameras(s, scene);
    graphics_.BindTarget(*frame_);
    painter_.Begin(w, h);
    if (auto* overlays = s.Find<OverlayPasses>()) overlays->Run(scene, painter_);
    painter_.Flush();
    frame_->MarkWritten();
    graphics_.SetLastFrame(frame_.get());
    Present();
    if (!fences_.EndFrame() && !fenceWarned_) {
        fenceWarned_ = true;
        s.log.Warning(
            "the GL driver did not finish a frame within 10 s; frames go on without waiting for it");
    }
    graphics_.EndFrame(s.log);
    text_->EndFrame();
    textures_.EndFrame();
    if (++frames_ % kCollectEvery == 0) {
        textures_.Collect();
        meshes_.Collect();
    }
}

void GlRenderSystem::SceneUnloading(Services&, Scene&) {
    // The next Render raises the count from 119 to 120, so the unloaded scene's GPU copies are
    // collected at the end of that frame instead of up to 120 frames later.
    frames_ = kCollectEvery - 1;
}

}  // namespace engine::gl
