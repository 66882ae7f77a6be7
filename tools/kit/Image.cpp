/*
 * Stores pixels bottom row first, blends colours into them and converts them to and from PNG
 * bytes. Both conversions flip the rows, so decoding an encoded image restores its orientation.
 * The stb code is built in here with static linkage, which keeps its symbols from clashing with
 * another copy in the program.
 */
#include "tools/kit/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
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
#include <stb_image_write.h>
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

// The encoder may hand over its output in several pieces, so each is added to the vector that
// arrives as `context`.
static void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    const int w = image.Width(), h = image.Height();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = image.At(x, h - 1 - y);
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            rows[i] = p.r, rows[i + 1] = p.g, rows[i + 2] = p.b, rows[i + 3] = p.a;
        }
    std::vector<std::uint8_t> out;
    if (!stbi_write_png_to_func(Append, &out, w, h, 4, rows.data(), w * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Image DecodePng(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    // Asking for four channels makes the pixel layout the same whatever the file holds; n only
    // receives the file's own channel count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) throw std::runtime_error(std::string("not a PNG: ") + stbi_failure_reason());
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            image.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    // The decoder owns this buffer, so it is released once the pixels are copied.
    stbi_image_free(data);
    return image;
}

}  // namespace swirlkit::kit
