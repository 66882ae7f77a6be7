/*
 * Composes each icon from distance shapes, rasterises it and writes it as a PNG. The speaker, zoom
 * and height icons merge into one shape that Inked draws in two passes, while the coin is painted
 * in layers from back to front. WriteHudIcons matches pictures to paths by name, so a new icon
 * needs an entry in both tables; a picture without a path makes the lookup throw.
 */
#include "tools/kit/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/kit/Draw2D.h"

namespace swirlkit::kit {

namespace {

constexpr int kIconSize = 64;
constexpr Rgba kIconInk{51, 42, 54, 255};
constexpr Rgba kHalo{255, 255, 255, 255};

// A convex polygon, corners counter-clockwise: the largest of the distances to its edges' lines.
Shape Polygon(std::vector<glm::vec2> corners) {
    return [corners](glm::vec2 p) {
        float d = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            // For counter-clockwise corners this normal points outward: the edge (0, 0) to (1, 0)
            // gives (0, -1). Clockwise corners would turn the shape inside out, and two equal
            // neighbouring corners would leave no direction to normalise.
            const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
            d = std::max(d, glm::dot(p - a, n));
        }
        return d;
    };
}

// An arc of a ring about `c`, within `half` radians of the +x direction.
Shape Arc(glm::vec2 c, float radius, float width, float half) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = p - c;
        const float ring = std::abs(glm::length(q) - radius) - width * 0.5f;
        const float angle = std::abs(std::atan2(q.y, q.x));
        // Multiplying the excess angle by the radius turns it into pixels along the arc, so it can
        // be compared with the ring distance and the ends get an edge of similar softness.
        return std::max(ring, (angle - half) * radius);
    };
}

// The shape drawn in ink over a white halo three pixels wide.
Image Inked(const Shape& shape) {
    Image img(kIconSize, kIconSize);
    // Taking three from the distance moves the outline outward. This pass must come first, or the
    // white would cover the ink.
    Fill(
        img, [shape](glm::vec2 p) { return shape(p) - 3.0f; }, kHalo);
    Fill(img, shape, kIconInk);
    return img;
}

Shape Speaker() {
    return Union(Box({17, 32}, {6, 8}, 1.5f), Polygon({{17, 24}, {30, 12}, {30, 52}, {17, 40}}));
}

}  // namespace

Image CoinIcon() {
    Image img(kIconSize, kIconSize);
    const glm::vec2 c(32, 32);
    Fill(img, Circle(c, 30), {200, 146, 42, 255});
    Fill(img, Circle(c, 25), {242, 193, 78, 255});
    Fill(img, Ring(c, 19, 3), {200, 146, 42, 255});
    // A five-pointed star struck in the middle.
    const auto at = [c](float angle, float radius) {
        return c + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
    };
    // A circle of no size gives Union something to start from; the star's points cover it.
    Shape star = Circle(c, 0.0f);
    for (int k = 0; k < 5; ++k) {
        // Points start straight up and follow every 72 degrees. Each is a four-cornered kite whose
        // side corners lie 36 degrees away at radius 6, where it meets its neighbours without a
        // gap.
        const float a = 1.5707963f + static_cast<float>(k) * 1.2566371f;
        star = Union(star, Polygon({c, at(a - 0.6283185f, 6.0f), at(a, 14.0f), at(a + 0.6283185f, 6.0f)}));
    }
    Fill(img, star, {200, 146, 42, 255});
    Fill(img, Ellipse(c + glm::vec2(-9, 11), {6, 3.5f}), {255, 236, 170, 200});
    return img;
}

Image SpeakerIcon(int waves) {
    Shape s = Speaker();
    for (int k = 0; k < waves; ++k)
        s = Union(s, Arc({30, 32}, 9.0f + 8.0f * static_cast<float>(k), 4.0f, 0.8f));
    return Inked(s);
}

Image ZoomIcon() {
    const glm::vec2 c(26, 38);
    // The handle starts about 15.6 pixels from the lens centre, inside the rim's 12.5 to 17.5, so
    // the two join.
    Shape s = Union(Ring(c, 15, 5), Capsule({37, 27}, {54, 10}, 4.5f));
    s = Union(s, Union(Capsule(c + glm::vec2(-7, 0), c + glm::vec2(7, 0), 2.2f),
                       Capsule(c + glm::vec2(0, -7), c + glm::vec2(0, 7), 2.2f)));
    return Inked(s);
}

Image HeightIcon() {
    // The shaft runs past the bases of both arrowheads, at y = 18 and y = 46, so the three parts
    // merge without seams.
    Shape s = Capsule({32, 16}, {32, 48}, 3.5f);
    s = Union(s, Polygon({{32, 60}, {20, 46}, {44, 46}}));
    s = Union(s, Polygon({{32, 4}, {44, 18}, {20, 18}}));
    return Inked(s);
}

std::map<std::string, std::string> WriteHudIcons(Output& out) {
    const std::vector<std::pair<std::string, Image>> icons = {{"coin", CoinIcon()},
                                                              {"speakerQuiet", SpeakerIcon(1)},
                                                              {"speakerLoud", SpeakerIcon(3)},
                                                              {"zoom", ZoomIcon()},
                                                              {"height", HeightIcon()}};
    const std::map<std::string, std::string> files = {{"coin", "assets/icons/coin.png"},
                                                      {"speakerQuiet", "assets/icons/speaker_quiet.png"},
                                                      {"speakerLoud", "assets/icons/speaker_loud.png"},
                                                      {"zoom", "assets/icons/zoom.png"},
                                                      {"height", "assets/icons/height.png"}};
    for (const auto& [name, image] : icons)
        out.Png(files.at(name), image, Filter::Linear, Wrap::Clamp, {{"pixelsPerUnit", kIconSize}});
    return files;
}

}  // namespace swirlkit::kit
