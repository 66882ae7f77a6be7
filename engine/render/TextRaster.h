#pragma once
// Rasterises UTF-8 text with a TrueType font (SDL_ttf) into a texture: white pixels whose alpha is the
// glyph coverage, row 0 at the bottom, one line per '\n' (and, with a wrap width, lines broken to fit).
// Works without a window or GL context.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/Texture.h"
#include "engine/render/Font.h"

struct _TTF_Font;

namespace engine {

class TextRaster {
public:
    TextRaster();  // throws RenderError when SDL_ttf cannot start
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    struct Request {
        const Font* font = nullptr;
        int pixelSize = 16;  // 4..512
        int wrapWidth = 0;   // pixels; 0 breaks lines only at '\n'
        int align = 0;       // lines: 0 left, 1 centre, 2 right
    };
    // Null for empty text; throws RenderError when the font cannot be read.
    std::shared_ptr<Texture> Render(std::string_view utf8, const Request& request);
    // The height of one line at that size, pixels.
    int LineHeight(const Font& font, int pixelSize);

private:
    _TTF_Font* Open(const Font& font, int pixelSize);
    struct Key {
        const Font* font;
        int size;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ static_cast<std::size_t>(k.size);
        }
    };
    std::unordered_map<Key, _TTF_Font*, KeyHash> fonts_;
};

}  // namespace engine
