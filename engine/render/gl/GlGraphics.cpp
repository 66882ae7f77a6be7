#include "engine/render/gl/GlGraphics.h"

#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/RenderError.h"

namespace engine::gl {

void ClearTarget(std::optional<Color> color) {
    GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (color) {
        glClearColor(color->r, color->g, color->b, 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // The write masks bound what a clear touches.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFu);
    glClear(bits);
}

GlGraphics::GlGraphics() {
    // Holds no attributes; it is there because a core-profile context refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
}

GlGraphics::~GlGraphics() {
    for (auto& [key, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets_.clear();
    glDeleteVertexArrays(1, &emptyVao_);
}

GlGraphics::Target& GlGraphics::Ensure(RenderTexture& texture) {
    Target& t = targets_[&texture];
    // A non-zero framebuffer name marks an entry that is already set up. Otherwise the code below
    // changes the texture and framebuffer bindings, so callers bind what they need after Ensure
    // returns.
    if (t.fbo) return t;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // Null data reserves the storage and leaves its contents undefined until something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (texture.HasDepth()) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        // Depth and stencil share one buffer, attached to both points at once below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.Width(), texture.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("a " + std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) +
                          " render texture cannot be drawn into on this GPU");
    return t;
}

void GlGraphics::Discard(RenderTexture& texture) {
    const auto it = targets_.find(&texture);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    // GL ignores the name 0, so a target without depth needs no special case.
    glDeleteRenderbuffers(1, &it->second.depth);
    targets_.erase(it);
}

std::unique_ptr<RenderTexture> GlGraphics::Create(int width, int height, bool depth) {
    // A zero or negative size, as from a minimised window, becomes 1.
    auto t = std::make_unique<RenderTexture>(std::max(1, width), std::max(1, height), depth);
    // Made right away, so a size or format the GPU refuses throws here and not at the first draw.
    Ensure(*t);
    return t;
}

void GlGraphics::Destroy(std::unique_ptr<RenderTexture>& texture) {
    if (!texture) return;
    // LastFrame must not hand out a texture that is about to be freed.
    if (lastFrame_ == texture.get()) lastFrame_ = nullptr;
    // The GL objects go while the address is still valid; a later RenderTexture at the same
    // address would otherwise find the old entry.
    Discard(*texture);
    texture.reset();
}

void GlGraphics::BindTarget(RenderTexture& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, Ensure(target).fbo);
    glViewport(0, 0, target.Width(), target.Height());
}

std::vector<Color32> GlGraphics::ReadPixels(RenderTexture& texture) {
    std::vector<Color32> pixels(static_cast<std::size_t>(texture.Width()) *
                                static_cast<std::size_t>(texture.Height()));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Ensure(texture).fbo);
    // Each RGBA pixel takes 4 bytes, so rows carry no padding at this alignment and fill the
    // vector exactly: a row 3 pixels wide is 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlGraphics::DrawFullScreen(RenderTexture& source, RenderTexture& destination, Program& program) {
    // Sampling a texture while drawing into it gives undefined results in GL.
    if (&source == &destination) throw RenderError("a blit cannot read and write the same render texture");
    BindTarget(destination);
    // Depth testing, blending and depth writes are left off afterwards, so a later pass that wants
    // them must turn them on itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Ensure(source).color);
    program.Use();
    // This is the texture unit number, matching GL_TEXTURE0 above, not a texture name.
    program.Set("uSource", 0);
    glBindVertexArray(emptyVao_);
    // Three vertices with no buffers behind them: the vertex shader has to produce the positions
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    destination.MarkWritten();
}

void GlGraphics::Blit(RenderTexture& source, RenderTexture& destination) {
    // Made on the first blit: most runs never post-process, and a program costs start-up time.
    if (!copy_) copy_ = std::make_unique<Program>("Copy", kBlitVertex, kCopyFragment);
    DrawFullScreen(source, destination, *copy_);
}

Program& GlGraphics::FourTap(const Material& material) {
    const auto& shader = material.GetShader();
    // A material without a FourTap shader falls back to the empty expression, the equal-weight
    // mean.
    const std::string combine =
        shader && shader->kind == ShaderKind::FourTap ? shader->combine : std::string();
    // Cached by expression text, so materials with the same `combine` share one program, which
    // keeps the name of the shader that first asked for it.
    auto& slot = fourTap_[combine];
    if (!slot)
        slot = std::make_unique<Program>(shader ? shader->name : "FourTap", kBlitVertex,
                                         FourTapFragment(combine));
    return *slot;
}

void GlGraphics::BlitMultiTap(RenderTexture& source, RenderTexture& destination, const Material& material,
                              const TapOffsets& offsets) {
    Program& p = FourTap(material);
    // Uniforms go to the program in use, so it must be bound before the Set calls. They stay with
    // the program when DrawFullScreen binds it again.
    p.Use();
    // The size of one source pixel in texture coordinates: a 200x100 source gives (0.005, 0.01).
    p.Set("uTexel",
          Vec2(1.0f / static_cast<float>(source.Width()), 1.0f / static_cast<float>(source.Height())));
    p.Set("uOffsets", offsets.data(), 4);
    DrawFullScreen(source, destination, p);
}

}  // namespace engine::gl
