/*
 * Collects screen-space rectangles into one vertex list and draws them, alpha-blended, in a single
 * pass. Begin sets the pixel size and empties the lists, Quad and Text append to them, and Flush
 * uploads and draws what has gathered. Text ends in Quad, with a raster from the text cache as its
 * texture. Runs hold their textures by shared pointer, so a texture stays alive until Flush has
 * drawn it.
 */
#include "engine/render/gl/GlScreenDraw.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

ScreenPainter::ScreenPainter(Program& program, TextureCache& textures, VertexStream& stream, TextCache& text,
                             FontSource defaultFont)
    : program_(program),
      textures_(textures),
      stream_(stream),
      text_(text),
      defaultFont_(std::move(defaultFont)) {}

void ScreenPainter::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    runs_.clear();
}

void ScreenPainter::Quad(const Rect& r, const Color& c, const std::shared_ptr<Texture>& texture,
                         const Rect& uv) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0.0f) return;
    // Only the last run is compared, which keeps call order and so what covers what: quads with
    // textures A, A, B, A make three runs of 12, 6 and 6 vertices.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size(), 0});
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const ColorVertex corners[4] = {{x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a},
                                    {x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a},
                                    {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a},
                                    {x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
    runs_.back().count += 6;
}

void ScreenPainter::Text(const Rect& rect, std::string_view utf8, const TextStyle& style) {
    const Font* font = style.font ? style.font.get() : defaultFont_();
    if (!font || utf8.empty()) return;
    const int align = static_cast<int>(std::lround(HorizontalFraction(style.alignment) * 2.0f));
    const int wrap = style.wrap ? static_cast<int>(rect.width) : 0;
    const TextCache::Entry& e = text_.Get(*font, style.fontSize, std::max(0, wrap), align, utf8);
    if (!e.texture) return;
    const auto w = static_cast<float>(e.texture->Width()), h = static_cast<float>(e.texture->Height());
    // Rounding puts the raster on whole pixels: in a rectangle at x 10 and 100 wide, a text 41
    // wide with fraction 0.5 falls at 39.5 and moves to 40.
    const float x = std::round(rect.x + (rect.width - w) * HorizontalFraction(style.alignment));
    const float y = std::round(rect.y + (rect.height - h) * VerticalFraction(style.alignment));
    Quad({x, y, w, h}, style.color, e.texture, {0, 0, 1, 1});
}

void ScreenPainter::Flush() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a half-transparent quad over an opaque target leaves 0.5 +
    // 1 * 0.5 = 1; the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uViewProj", glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_),
                                         -1.0f, 1.0f));
    program_.Set("uTex", 0);
    stream_.Upload(vertices_);
    for (const Run& run : runs_) {
        textures_.Bind(run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine::gl
