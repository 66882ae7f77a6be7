#pragma once
// RGBA colour with four float channels, nominally 0..1.
#include <cstdint>
#include <string>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Equal when the sum of the squared channel differences is below 9.99999944e-11 (the float
    // nearest 1e-10). For 8-bit textures this is exact equality of the stored bytes.
    friend bool operator==(const Color& x, const Color& y);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An 8-bit RGBA pixel as a texture stores it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// Channels are clamped to [0, 1] and rounded to the nearest 8-bit step.
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

// Linear interpolation; t is clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

std::string ToString(const Color& c);

}  // namespace engine
