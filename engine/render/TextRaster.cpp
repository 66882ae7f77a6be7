/*
 * Draws text to a texture through SDL_ttf. Render opens the font at the wanted size, lets SDL_ttf
 * lay out and blend the lines, then copies the coverage into a bottom-up texture. Opened fonts
 * stay in `fonts_` until the destructor, so each font and size pair is opened once and shared by
 * Render and LineHeight.
 */
#include "engine/render/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/gl/RenderError.h"

namespace engine {

TextRaster::TextRaster() {
    if (TTF_Init() != 0)
        throw RenderError(std::string("the font rasteriser does not start: ") + TTF_GetError());
}

TextRaster::~TextRaster() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextRaster::Open(const Font& font, int pixelSize) {
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const Key key{&font, pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // SDL reads the font's bytes in place without copying them, and the cache key is the font's
    // address. The Font must therefore outlive this object with its bytes unchanged.
    SDL_RWops* rw = SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size()));
    // The 1 hands `rw` to SDL_ttf, which closes it even when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) throw RenderError("font '" + font.name + "' cannot be read: " + TTF_GetError());
    fonts_.emplace(key, f);
    return f;
}

int TextRaster::LineHeight(const Font& font, int pixelSize) {
    return TTF_FontLineSkip(Open(font, pixelSize));
}

static int WrappedAlign(int align) {
    if (align == 1) return TTF_WRAPPED_ALIGN_CENTER;
    if (align == 2) return TTF_WRAPPED_ALIGN_RIGHT;
    return TTF_WRAPPED_ALIGN_LEFT;
}

std::shared_ptr<Texture> TextRaster::Render(std::string_view utf8, const Request& request) {
    if (utf8.empty() || !request.font) return nullptr;
    TTF_Font* f = Open(*request.font, request.pixelSize);
    // Alignment is stored in the shared cached font, so it is set again before every render.
    TTF_SetFontWrappedAlign(f, WrappedAlign(request.align));
    // The view may lack a terminating zero, which the C call needs.
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, request.wrapWidth)));
    if (!s) return nullptr;  // nothing drawable, e.g. only line breaks
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != s) SDL_FreeSurface(s);
    if (!argb) throw RenderError(std::string("text surface conversion failed: ") + SDL_GetError());
    auto t = std::make_shared<Texture>(std::max(1, argb->w), std::max(1, argb->h), Color32{255, 255, 255, 0});
    std::vector<Color32> pixels(static_cast<std::size_t>(t->Width()) * static_cast<std::size_t>(t->Height()));
    const auto* bytes = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond four bytes per pixel.
        const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        // SDL's top row goes to the last texture row: with a height of 20, y 0 lands in row 19.
        Color32* out =
            &pixels[static_cast<std::size_t>(argb->h - 1 - y) * static_cast<std::size_t>(t->Width())];
        for (int x = 0; x < argb->w; ++x) {
            Uint32 px;
            std::memcpy(&px, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // ARGB8888 keeps alpha in the top byte of the 32-bit value on any byte order:
            // 0x80FFFFFF gives alpha 128.
            out[x] = {255, 255, 255, static_cast<std::uint8_t>(px >> 24)};
        }
    }
    SDL_FreeSurface(argb);
    t->SetPixels(pixels);
    t->SetWrap(TextureWrap::Clamp);
    t->SetFilter(TextureFilter::Linear);
    t->Apply();
    return t;
}

}  // namespace engine
