#pragma once
// Rasterised text kept between frames: one texture per distinct (font, size, wrap width, alignment,
// text); a raster not drawn for a couple of seconds is dropped.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Texture.h"
#include "engine/render/Font.h"
#include "engine/render/TextRaster.h"

namespace engine::gl {

class TextCache {
public:
    struct Entry {
        std::shared_ptr<Texture> texture;  // null for empty text
        int lineHeight = 0;                // pixels
        long lastUsed = 0;
    };

    explicit TextCache(TextRaster& raster) : raster_(raster) {}
    const Entry& Get(const Font& font, int pixelSize, int wrapWidth, int align, std::string_view text);
    // Call once per frame.
    void EndFrame();

private:
    TextRaster& raster_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine::gl
