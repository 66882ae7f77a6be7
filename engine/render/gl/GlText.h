#pragma once
// Rasterised text kept between frames: one raster per distinct (font, size, wrap width, alignment,
// text), packed with every other into the shared pages of a LabelAtlas, so that labels drawn one after
// another draw from one texture; a raster not drawn for a couple of seconds is dropped and its room
// reused. Works without a GL context (the pages go to the GPU where they are drawn), so a scene's labels
// can be rasterised while the window is still opening.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Texture.h"
#include "engine/render/Font.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Rect.h"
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
    // A raster is placed by its whole size (`width` x `height`, what alignment and anchoring use), but
    // only its inked part (`ink`: the pixels with any coverage and one more around them) is kept and
    // drawn: the rest is clear, and drawing it would change nothing.
    struct Entry {
        std::shared_ptr<Texture> texture;  // the atlas page holding the ink; null when nothing shows
        Rect uv;                           // the ink's part of the page, texture coordinates
        int width = 0, height = 0;         // of the whole raster, pixels
        PixelRect ink;                     // in the raster, pixels from its lower-left corner
        int lineHeight = 0;                // pixels
        long lastUsed = 0;
        LabelAtlas::Slot slot;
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
    const LabelAtlas& Atlas() const { return atlas_; }
    // Where an untextured quad drawn with `texture` samples opaque white, when `texture` is an atlas page.
    std::optional<Vec2> WhiteUv(const Texture* texture) const;

private:
    Entry Rasterise(const Font& font, int pixelSize, int wrapWidth, int align, std::string_view text);

    TextRaster raster_;
    LabelAtlas atlas_;
    Log* log_;
    std::unordered_set<const Font*> unreadable_;
    struct Key {
        const Font* font;
        int size, wrap, align;
        std::string_view text;  // owned by the entry's key string when stored
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const;
    };
    struct Stored {
        std::string text;
        Entry entry;
    };
    // Keys view the text their value holds, so that a look-up allocates nothing.
    std::unordered_map<Key, std::unique_ptr<Stored>, KeyHash> entries_;
    long frame_ = 0;
    std::shared_ptr<Font> defaultFont_;
    bool fontLooked_ = false;
};

}  // namespace engine::gl
