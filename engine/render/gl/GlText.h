#pragma once
// Rasterised text kept between frames: one texture per distinct (font, size, wrap width, alignment,
// text); a raster not drawn for a couple of seconds is dropped. Works without a GL context (the
// textures go to the GPU where they are drawn), so a scene's labels can be rasterised while the window
// is still opening.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Texture.h"
#include "engine/render/Font.h"
#include "engine/render/TextRaster.h"

namespace engine {
class Log;
class Scene;
class Services;
class TextMesh;
}  // namespace engine

namespace engine::gl {

class TextCache {
public:
    struct Entry {
        std::shared_ptr<Texture> texture;  // null for empty text
        int lineHeight = 0;                // pixels
        long lastUsed = 0;
    };

    // Throws RenderError when SDL_ttf cannot start. A font the rasteriser cannot read is a warning in
    // `log` (once a font) and its texts have no raster.
    explicit TextCache(Log* log = nullptr) : log_(log) {}
    const Entry& Get(const Font& font, int pixelSize, int wrapWidth, int align, std::string_view text);
    // A text mesh's label, in `defaultFont` when the mesh names no font; null without a font or a text.
    const Entry* Label(const TextMesh& mesh, const Font* defaultFont);
    // Rasterises the label of every text mesh of `scene` that is switched on, ahead of the first frame.
    void Prepare(const Scene& scene, const Font* defaultFont);
    // The host's default font, loaded at the first call; null, with one warning, when it cannot be.
    const Font* DefaultFont(Services& s);
    // Call once per frame.
    void EndFrame();
    // Rasters kept.
    std::size_t Size() const { return entries_.size(); }

private:
    Entry Rasterise(const Font& font, int pixelSize, int wrapWidth, int align, std::string_view text);

    TextRaster raster_;
    Log* log_;
    std::unordered_set<const Font*> unreadable_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
    std::shared_ptr<Font> defaultFont_;
    bool fontLooked_ = false;
};

}  // namespace engine::gl
