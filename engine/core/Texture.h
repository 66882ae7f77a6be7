#pragma once
// A CPU-side grid of 8-bit RGBA pixels, the source of truth for a texture; the renderer uploads it.
// Pixels are addressed by column x (0 <= x < width) and row y (0 <= y < height) from the lower-left
// corner. Reads and writes outside the grid wrap (Repeat, the default for textures the game creates) or
// clamp to the edge (Clamp), as the texture's addressing says. Writes become visible to the renderer
// after Apply(), which records the changed region so that only that region is uploaded.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear };

// A half-open rectangle of pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    int Width() const { return Empty() ? 0 : x1 - x0; }
    int Height() const { return Empty() ? 0 : y1 - y0; }
    void Include(int x, int y);
    void Include(const PixelRect& r);
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Texture {
public:
    // A texture of width x height pixels (each at least 1), filled with `fill`.
    // Throws std::invalid_argument on a non-positive size or one above 16384 pixels a side.
    Texture(int width, int height, Color32 fill = {0, 0, 0, 255});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) { wrap_ = w; }
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) { filter_ = f; }

    Color GetPixel(int x, int y) const { return ToColor(pixels_[Index(x, y)]); }
    Color32 GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, ToColor32(c)); }
    void SetPixel32(int x, int y, Color32 c);

    // Every pixel, row by row from the bottom row.
    std::span<const Color32> Pixels() const { return pixels_; }
    // Replaces every pixel; `pixels` must hold width x height entries (throws std::invalid_argument).
    void SetPixels(std::span<const Color32> pixels);
    // Copies every pixel of `other`, which must have the same size (throws std::invalid_argument).
    void CopyFrom(const Texture& other);

    // Makes the writes since the last Apply visible: adds their region to the region awaiting upload
    // and bumps the version.
    void Apply();
    std::uint64_t Version() const { return version_; }
    // The region written since the last Apply.
    const PixelRect& PendingWrites() const { return pendingWrites_; }
    // The region applied since the renderer last took it; taking it empties it.
    PixelRect TakeUploadRegion();
    const PixelRect& UploadRegion() const { return uploadRegion_; }

    // Maps a coordinate into the grid by the texture's addressing.
    int WrapX(int x) const { return WrapCoord(x, width_); }
    int WrapY(int y) const { return WrapCoord(y, height_); }

private:
    int WrapCoord(int v, int size) const;
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(WrapY(y)) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(WrapX(x));
    }

    int width_;
    int height_;
    std::string name_;
    TextureWrap wrap_ = TextureWrap::Repeat;
    TextureFilter filter_ = TextureFilter::Linear;
    std::vector<Color32> pixels_;
    PixelRect pendingWrites_;
    PixelRect uploadRegion_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
