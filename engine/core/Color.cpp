/*
 * Compares, converts, blends and prints colours; only the byte conversion and the blend factor are
 * clamped, so float channels outside 0..1 pass through the rest.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

bool operator==(const Color& x, const Color& y) {
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    // One 8-bit step in a single channel gives (1/255) squared, about 1.5e-5, far above the limit.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

static std::uint8_t ToByte(float v) {
    // Clamping comes first so that the cast cannot wrap; 0.5 becomes 127.5, which lround takes to
    // 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(const Color32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

Color Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::string ToString(const Color& c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }

}  // namespace engine
