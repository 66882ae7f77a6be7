#include "tools/kit/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <png.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace swirlkit::kit {

Image::Image(int width, int height, Rgba fill) : width_(width), height_(height) {
    if (width < 1 || height < 1) throw std::invalid_argument("an image needs at least one pixel a side");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t Image::Index(int x, int y) const {
    // At and Set therefore reach the nearest edge pixel when given outside coordinates: in a
    // picture 64 wide, x = 70 means 63.
    const int cx = std::clamp(x, 0, width_ - 1), cy = std::clamp(y, 0, height_ - 1);
    return static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx);
}

static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

void Image::Blend(int x, int y, Rgba c, float cover) {
    // Leaving here, before Index can clamp, drops whatever falls outside instead of piling it onto
    // the border pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float t = std::clamp(cover, 0.0f, 1.0f) * static_cast<float>(c.a) / 255.0f;
    if (t <= 0.0f) return;
    Rgba& d = pixels_[Index(x, y)];
    const float outA = t + static_cast<float>(d.a) / 255.0f * (1.0f - t);
    // The colour moves by the new layer's share of the resulting alpha. Opaque paint at half cover
    // on a clear pixel gives outA = 0.5 and k = 1, so the paint's colour is taken whole, with no
    // dark fringe, and alpha becomes 128. On an opaque pixel k is simply t.
    const float k = outA > 0.0f ? t / outA : 0.0f;
    d = {Mix(d.r, c.r, k), Mix(d.g, c.g, k), Mix(d.b, c.b, k),
         static_cast<std::uint8_t>(std::lround(outA * 255.0f))};
}

namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void FlushPng(png_structp) {}

[[noreturn]] void PngFailed(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + message);
}

// `rows`: RGBA, top row first; zlib's best compression, `filters` the row filters libpng may choose from.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& rows, int w, int h, int filters) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, nullptr);
    if (!png) throw std::runtime_error("PNG encoding failed: no memory");
    png_infop info = png_create_info_struct(png);
    try {
        if (!info) throw std::runtime_error("PNG encoding failed: no memory");
        png_set_write_fn(png, &out, AppendPng, FlushPng);
        png_set_compression_level(png, 9);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y)
            png_write_row(png, rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4);
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    const int w = image.Width(), h = image.Height();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = image.At(x, h - 1 - y);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            rows[i] = p.r, rows[i + 1] = p.g, rows[i + 2] = p.b, rows[i + 3] = p.a;
        }
    // "Up" on every row: on the kit's smooth renders it beats libpng's per-row choice (the toys' turning
    // strips by 5 %) and stb's writer by a third, for one encoding's time.
    return Deflated(rows, w, h, PNG_FILTER_UP);
}

Image DecodePng(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) throw std::runtime_error(std::string("not a PNG: ") + stbi_failure_reason());
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(x)) *
                                          4;
            image.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    stbi_image_free(data);
    return image;
}

}  // namespace swirlkit::kit
