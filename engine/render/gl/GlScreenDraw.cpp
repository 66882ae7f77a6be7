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
      defaultFont_(std::move(defaultFont)) {
    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ScreenPainter::~ScreenPainter() {
    glDeleteSamplers(1, &nearest_);
}

void ScreenPainter::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    runs_.clear();
}

void ScreenPainter::Quad(const Rect& r, const Color& c, const std::shared_ptr<Texture>& texture,
                         const Rect& uv) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0.0f) return;
    Rect at = uv;
    const std::shared_ptr<Texture>* drawn = &texture;
    // A plain quad samples the white block of the atlas page the labels around it draw from (the first
    // page when it follows no labels), instead of breaking the draw.
    const LabelAtlas& atlas = text_.Atlas();
    const std::shared_ptr<Texture>* page = !runs_.empty() && runs_.back().texture ? &runs_.back().texture
                                           : atlas.PageCount() > 0                ? &atlas.Page(0)
                                                                                  : nullptr;
    if (!texture && page) {
        if (*page != whitePage_) {
            whitePage_ = *page;
            whiteUv_ = text_.WhiteUv(whitePage_.get());
        }
        if (whiteUv_) {
            at = {whiteUv_->x, whiteUv_->y, 0, 0};
            drawn = &whitePage_;
        }
    }
    if (runs_.empty() || runs_.back().texture != *drawn) runs_.push_back({*drawn, vertices_.size() / 4, 0});
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = at.x, v0 = at.y, u1 = at.x + at.width, v1 = at.y + at.height;
    vertices_.push_back({x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a});
    vertices_.push_back({x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a});
    vertices_.push_back({x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a});
    vertices_.push_back({x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a});
    ++runs_.back().count;
}

void ScreenPainter::Text(const Rect& rect, std::string_view utf8, const TextStyle& style) {
    const Font* font = style.font ? style.font.get() : defaultFont_();
    if (!font || utf8.empty()) return;
    const int align = static_cast<int>(std::lround(HorizontalFraction(style.alignment) * 2.0f));
    const int wrap = style.wrap ? static_cast<int>(rect.width) : 0;
    const TextCache::Entry& e = text_.Get(*font, style.fontSize, std::max(0, wrap), align, utf8);
    if (!e.texture) return;
    const auto w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float x = std::round(rect.x + (rect.width - w) * HorizontalFraction(style.alignment));
    const float y = std::round(rect.y + (rect.height - h) * VerticalFraction(style.alignment));
    Quad({x + static_cast<float>(e.ink.x0), y + static_cast<float>(e.ink.y0),
          static_cast<float>(e.ink.Width()), static_cast<float>(e.ink.Height())},
         style.color, e.texture, e.uv);
}

void ScreenPainter::Flush() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uViewProj", glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_),
                                         -1.0f, 1.0f));
    program_.Set("uTex", 0);
    stream_.Upload(vertices_);
    for (const Run& run : runs_) {
        textures_.Bind(run.texture);
        // Labels lie on whole pixels, one texel to a pixel: the nearest texel is what filtering would give,
        // at a quarter of a software rasteriser's sampling work.
        glBindSampler(0, text_.WhiteUv(run.texture.get()) ? nearest_ : 0);
        stream_.DrawQuads(run.first, run.count);
    }
    glBindSampler(0, 0);
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine::gl
