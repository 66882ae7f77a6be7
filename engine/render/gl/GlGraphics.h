#pragma once
// The GL side of render textures and of the post-processing blits. Each render texture gets a
// framebuffer with an RGBA8 colour texture (bilinear, clamped) and, when asked, a depth buffer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// Clears the bound target's depth (to 1) and stencil (to 0), and its colour too when one is given (opaque).
// Depth and stencil share one buffer (GL_DEPTH24_STENCIL8) in every target with depth; clearing the depth
// half alone makes a software driver keep each texel's stencil bits, a masked clear many times as slow as a
// whole one. Targets without depth or stencil ignore those bits.
void ClearTarget(std::optional<Color> color);

class GlGraphics final : public Graphics {
public:
    GlGraphics();
    ~GlGraphics() override;

    void Blit(RenderTexture& source, RenderTexture& destination) override;
    void BlitMultiTap(RenderTexture& source, RenderTexture& destination, const Material& material,
                      const TapOffsets& offsets) override;

    // A render texture owned by the caller (the frame picture); release it with Destroy.
    std::unique_ptr<RenderTexture> Create(int width, int height, bool depth);
    void Destroy(std::unique_ptr<RenderTexture>& texture);
    // Draws into the texture from now on, over its whole size.
    void BindTarget(RenderTexture& target);
    // Every pixel, bottom row first.
    std::vector<Color32> ReadPixels(RenderTexture& texture);
    GLuint Framebuffer(RenderTexture& texture) { return Ensure(texture).fbo; }

    // The finished picture of the last frame (null before the first), for screenshots.
    RenderTexture* LastFrame() const { return lastFrame_; }
    void SetLastFrame(RenderTexture* frame) { lastFrame_ = frame; }

protected:
    void Discard(RenderTexture& texture) override;

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    Target& Ensure(RenderTexture& texture);
    Program& FourTap(const Material& material);
    void DrawFullScreen(RenderTexture& source, RenderTexture& destination, Program& program);

    std::unordered_map<const RenderTexture*, Target> targets_;
    std::unique_ptr<Program> copy_;
    std::map<std::string, std::unique_ptr<Program>> fourTap_;
    GLuint emptyVao_ = 0;
    RenderTexture* lastFrame_ = nullptr;
};

}  // namespace engine::gl
