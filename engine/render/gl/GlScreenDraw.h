#pragma once
// The GL painter of the user interface and the GUI pass: quads and text gathered in call order and drawn
// in as few draws as the textures allow, alpha-blended over the picture, without depth.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/ScreenDraw.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::gl {

class ScreenPainter final : public ScreenDraw {
public:
    using FontSource = std::function<const Font*()>;
    ScreenPainter(Program& program, TextureCache& textures, VertexStream& stream, TextCache& text,
                  FontSource defaultFont);
    ~ScreenPainter() override;
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    void Begin(int width, int height);
    void Quad(const Rect& rect, const Color& color, const std::shared_ptr<Texture>& texture,
              const Rect& uv) override;
    void Text(const Rect& rect, std::string_view utf8, const TextStyle& style) override;
    // Draws everything gathered since Begin into the bound target.
    void Flush();

private:
    struct Run {
        std::shared_ptr<Texture> texture;
        std::size_t first = 0, count = 0;  // quads
    };
    Program& program_;
    TextureCache& textures_;
    VertexStream& stream_;
    TextCache& text_;
    FontSource defaultFont_;
    std::vector<ColorVertex> vertices_;
    std::vector<Run> runs_;
    std::shared_ptr<Texture> whitePage_;  // the last run texture asked about, and its white texel
    std::optional<Vec2> whiteUv_;
    GLuint nearest_ = 0;  // sampler for the atlas pages
    int width_ = 1, height_ = 1;
};

}  // namespace engine::gl
