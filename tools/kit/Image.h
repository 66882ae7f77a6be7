#pragma once
// An 8-bit RGBA picture as the generators draw it: row 0 is the bottom row, as in the game's textures.
// Written as PNG (top row first, as the format wants) with an optional sidecar "<file>.png.json" that
// tells the game how to sample it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace swirlkit::kit {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgba c) { pixels_[Index(x, y)] = c; }
    // Blends `c` over the pixel with coverage `cover` in 0..1 (straight alpha).
    void Blend(int x, int y, Rgba c, float cover);
    const std::vector<Rgba>& Pixels() const { return pixels_; }

private:
    std::size_t Index(int x, int y) const;
    int width_, height_;
    std::vector<Rgba> pixels_;
};

enum class Filter { Nearest, Linear };
enum class Wrap { Repeat, Clamp };

// The PNG bytes of an image (deterministic: the same image gives the same bytes).
std::vector<std::uint8_t> EncodePng(const Image& image);
// The image of PNG bytes; throws std::runtime_error when they are not a PNG.
Image DecodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace swirlkit::kit
