/*
 * Keeps the pixels in one row-major array and tracks changes as two bounding rectangles. Writes
 * land in the array at once and grow the pending rectangle; Apply merges that into the upload
 * rectangle, which TakeUploadRegion hands over and empties.
 */
#include "engine/core/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void PixelRect::Include(int x, int y) { Include(PixelRect{x, y, x + 1, y + 1}); }

void PixelRect::Include(const PixelRect& r) {
    if (r.Empty()) return;
    // Without this case the default corner (0, 0) would join the union: including pixel (5, 5)
    // would give [0, 6) instead of [5, 6) on both axes.
    if (Empty()) {
        *this = r;
        return;
    }
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
}

static constexpr int kMaxSide = 16384;

Texture::Texture(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("texture size must be 1.." + std::to_string(kMaxSide) + " pixels a side");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    // A new texture awaits a full upload without any Apply.
    uploadRegion_ = {0, 0, width, height};
}

int Texture::WrapCoord(int v, int size) const {
    if (v >= 0 && v < size) return v;
    if (wrap_ == TextureWrap::Clamp) return std::clamp(v, 0, size - 1);
    // The remainder keeps the sign of v: with size 8, -1 gives -1 and becomes 7, while 9 gives 1.
    const int m = v % size;
    return m < 0 ? m + size : m;
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    const int wx = WrapX(x), wy = WrapY(y);
    pixels_[static_cast<std::size_t>(wy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(wx)] = c;
    pendingWrites_.Include(wx, wy);
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("SetPixels: pixel count differs from the texture size");
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    pendingWrites_ = {0, 0, width_, height_};
}

void Texture::CopyFrom(const Texture& other) {
    if (other.width_ != width_ || other.height_ != height_)
        throw std::invalid_argument("CopyFrom: textures differ in size");
    SetPixels(other.pixels_);
}

void Texture::Apply() {
    // The union is one box, so writes at (0, 0) and (9, 9) upload 10 x 10 pixels.
    uploadRegion_.Include(pendingWrites_);
    pendingWrites_ = {};
    ++version_;
}

PixelRect Texture::TakeUploadRegion() {
    PixelRect r = uploadRegion_;
    uploadRegion_ = {};
    return r;
}

}  // namespace engine
