/*
 * Paints portraits and icons as flat shapes laid over one another, so the order of the Fill calls
 * decides what stays visible. Portrait stacks the layers of one customer and then trims them to a
 * disc, while the icons share one bear silhouette. WritePictures renders the whole set and hands
 * it to Output. In these drawings y grows upward: the shirt sits near y 6 and the head at y 74.
 */
#include "tools/kit/Pictures.h"

#include <cmath>
#include <numbers>

#include "tools/kit/Draw2D.h"

namespace swirlkit::kit {

namespace {

enum class Hair { Bob, Spiky, Bun, Cap, Beard, Pigtails, Curly, Bald };

struct Customer {
    Rgba backdrop, skin, hair, shirt;
    Hair style;
    bool glasses;
};

// The position in this table is the number in the file name: the first row becomes client_0.png.
// Reordering rows therefore gives existing names other faces, while new rows at the end leave them
// alone.
const Customer kCustomers[] = {
    {{174, 214, 241, 255}, {255, 219, 186, 255}, {92, 58, 33, 255}, {230, 57, 70, 255}, Hair::Bob, false},
    {{255, 209, 102, 255}, {224, 172, 105, 255}, {40, 32, 36, 255}, {77, 143, 232, 255}, Hair::Spiky, false},
    {{184, 230, 196, 255}, {255, 224, 196, 255}, {222, 160, 80, 255}, {155, 93, 229, 255}, Hair::Bun, true},
    {{255, 181, 197, 255}, {141, 85, 36, 255}, {30, 26, 28, 255}, {87, 179, 106, 255}, Hair::Cap, false},
    {{205, 180, 230, 255}, {241, 194, 125, 255}, {160, 160, 168, 255}, {244, 162, 97, 255}, Hair::Beard, true},
    {{255, 216, 181, 255}, {255, 214, 176, 255}, {200, 70, 40, 255}, {42, 157, 143, 255}, Hair::Pigtails, false},
    {{168, 225, 239, 255}, {198, 134, 66, 255}, {58, 40, 30, 255}, {255, 79, 154, 255}, Hair::Curly, false},
    {{242, 205, 134, 255}, {255, 226, 204, 255}, {120, 120, 130, 255}, {29, 127, 191, 255}, Hair::Bald, true},
};

// Runs before DrawFace, so the face covers the middle of these shapes and hair shows just around
// it. Styles that fall to the default have nothing behind the head.
void DrawHairBack(Image& img, const Customer& c) {
    const glm::vec2 h(64.0f, 74.0f);
    switch (c.style) {
        case Hair::Bob: Fill(img, Box(h + glm::vec2(0, -6), {36, 30}, 18), c.hair); break;
        case Hair::Pigtails:
            Fill(img, Circle(h + glm::vec2(-38, -8), 14), c.hair);
            Fill(img, Circle(h + glm::vec2(38, -8), 14), c.hair);
            break;
        case Hair::Bun: Fill(img, Circle(h + glm::vec2(0, 38), 15), c.hair); break;
        case Hair::Curly:
            for (int i = 0; i < 9; ++i) {
                // Spreads nine circles over an arc above the head, from 0.05 pi to 0.95 pi. For i
                // = 0 that is 9 degrees, for i = 4 it is 90 (straight up) and for i = 8 it is 171.
                const float a = std::numbers::pi_v<float> * (0.05f + 0.9f * static_cast<float>(i) / 8.0f);
                Fill(img, Circle(h + glm::vec2(std::cos(a) * 32.0f, std::sin(a) * 30.0f), 13), c.hair);
            }
            break;
        default: break;
    }
}

void DrawHairFront(Image& img, const Customer& c) {
    const glm::vec2 h(64.0f, 74.0f);
    // Box takes half sizes, so the cut spans 32 below to 12 above the head centre. What remains of
    // the circle is a cap of hair from y 86 to y 105, level with the top of the face ellipse.
    const Shape top = Subtract(Circle(h, 31.0f), Box(h + glm::vec2(0, -10), {40, 22}, 0));
    switch (c.style) {
        case Hair::Bob: case Hair::Bun: case Hair::Pigtails: case Hair::Curly: Fill(img, top, c.hair); break;
        case Hair::Spiky:
            for (int i = -2; i <= 2; ++i)
                Fill(img, Capsule(h + glm::vec2(static_cast<float>(i) * 10.0f, 16), h + glm::vec2(static_cast<float>(i) * 13.0f, 36), 7), c.hair);
            Fill(img, top, c.hair);
            break;
        case Hair::Cap:
            // The circle is raised by 4 and the cut ends 2 above the head centre, so the cap sits
            // lower on the forehead and stands higher than plain hair.
            Fill(img, Subtract(Circle(h + glm::vec2(0, 4), 31.0f), Box(h + glm::vec2(0, -20), {40, 22}, 0)), c.hair);
            Fill(img, Box(h + glm::vec2(18, 8), {22, 4}, 4), c.hair);
            break;
        case Hair::Beard:
            // The cut removes what lies above -10 from the head centre, which leaves the ellipse
            // from -36 to -10 as the beard.
            Fill(img, Subtract(Ellipse(h + glm::vec2(0, -14), {27, 22}), Box(h + glm::vec2(0, 4), {30, 14}, 0)), c.hair);
            // Removing the band from 2 to 22 above the centre leaves a thin strip of hair at the
            // crown, from 22 to 31.
            Fill(img, Subtract(top, Box(h + glm::vec2(0, 12), {40, 10}, 0)), c.hair);
            break;
        case Hair::Bald: break;
    }
}

void DrawFace(Image& img, const Customer& c) {
    const glm::vec2 h(64.0f, 74.0f);
    const Rgba ink{46, 40, 52, 255};
    // The ears come before the face ellipse, which then hides their inner parts.
    Fill(img, Circle(h + glm::vec2(-28, -2), 7), c.skin);
    Fill(img, Circle(h + glm::vec2(28, -2), 7), c.skin);
    Fill(img, Ellipse(h, {28, 31}), c.skin);
    Fill(img, Circle(h + glm::vec2(-11, 2), 3.6f), ink);
    Fill(img, Circle(h + glm::vec2(11, 2), 3.6f), ink);
    // The alpha of 110 lets the skin colour show through the cheeks.
    Fill(img, Circle(h + glm::vec2(-17, -8), 5), {255, 140, 150, 110});
    Fill(img, Circle(h + glm::vec2(17, -8), 5), {255, 140, 150, 110});
    // The box covers the ring from its centre line at -4 upward, so just the lower half stays, as
    // a smile.
    Fill(img, Subtract(Ring(h + glm::vec2(0, -4), 10, 3), Box(h + glm::vec2(0, 6), {14, 10}, 0)), ink);
    if (c.glasses) {
        Fill(img, Ring(h + glm::vec2(-11, 2), 7.5f, 2.2f), ink);
        Fill(img, Ring(h + glm::vec2(11, 2), 7.5f, 2.2f), ink);
        Fill(img, Capsule(h + glm::vec2(-4, 3), h + glm::vec2(4, 3), 1.1f), ink);
    }
}

Image Portrait(const Customer& c) {
    Image img(128, 128);
    Fill(img, Circle({64, 64}, 62), c.backdrop);
    Fill(img, Subtract(Ellipse({64, 6}, {46, 40}), Box({64, -40}, {64, 40}, 0)), c.shirt);
    Fill(img, Box({64, 44}, {8, 10}, 3), c.skin);
    // Back hair, face and front hair must keep this order: the face hides the back layer, and the
    // fringe, cap or beard lies on the face.
    DrawHairBack(img, c);
    DrawFace(img, c);
    DrawHairFront(img, c);
    // Keep the picture round: clear what lies outside the backdrop.
    Image round(128, 128);
    // Serves as a mask of which just the alpha is read; it uses the same circle as the backdrop so
    // that both edges match.
    Fill(round, Circle({64, 64}, 62), {255, 255, 255, 255});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Rgba p = img.At(x, y);
            // Scales alpha by the mask and leaves the colour alone: an opaque pixel under mask
            // alpha 128 becomes 255 * 128 / 255 = 128, and under 0 it vanishes.
            p.a = static_cast<std::uint8_t>(p.a * round.At(x, y).a / 255);
            img.Set(x, y, p);
        }
    return img;
}

// A bear head: the silhouette shared by the application and notification icons.
Shape BearHead(glm::vec2 c, float s) {
    // Measures are fractions of s: with s = 100 the head has radius 34 and the ears radius 13,
    // centred 26 aside and 26 up. The shape thus reaches 39 to the sides and top but 34 downward.
    return Union(Union(Circle(c, 0.34f * s), Circle(c + glm::vec2(-0.26f, 0.26f) * s, 0.13f * s)), Circle(c + glm::vec2(0.26f, 0.26f) * s, 0.13f * s));
}

}  // namespace

std::vector<Image> Portraits() {
    std::vector<Image> out;
    for (const auto& c : kCustomers) out.push_back(Portrait(c));
    return out;
}

// Lengths are fractions of size, so the drawing keeps its proportions at other sizes.
Image AppIcon(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size);
    const glm::vec2 c(s * 0.5f);
    Fill(img, Box(c, glm::vec2(s * 0.47f), s * 0.2f), {255, 181, 197, 255});
    // A paint swirl behind the toy.
    for (int i = 0; i < 60; ++i) {
        // t runs from 0 to 1 and the angle from 0 to 9 radians, nearly one and a half turns. At
        // size 256 the dots move from about 20 to 108 pixels off the centre while their radius
        // grows from 6.4 to 14.
        const float t = static_cast<float>(i) / 59.0f, a = t * 9.0f;
        const glm::vec2 p = c + glm::vec2(std::cos(a), std::sin(a)) * (s * (0.08f + 0.34f * t));
        Fill(img, Circle(p, s * (0.025f + 0.03f * t)), {155, 93, 229, 255});
    }
    const glm::vec2 h = c + glm::vec2(0.0f, -s * 0.04f);
    // The dark head is drawn larger than the brown one that follows, and the difference stays as
    // an outline: 0.34 * 0.09 * 256, about 8 pixels at size 256.
    Fill(img, BearHead(h, s * 0.95f), {46, 40, 52, 255});
    Fill(img, BearHead(h, s * 0.86f), {156, 107, 67, 255});
    Fill(img, Ellipse(h + glm::vec2(0, -s * 0.08f), glm::vec2(s * 0.13f, s * 0.1f)), {244, 162, 97, 255});
    Fill(img, Ellipse(h + glm::vec2(0, -s * 0.045f), glm::vec2(s * 0.045f, s * 0.033f)), {46, 40, 52, 255});
    Fill(img, Circle(h + glm::vec2(-s * 0.11f, s * 0.07f), s * 0.03f), {46, 40, 52, 255});
    Fill(img, Circle(h + glm::vec2(s * 0.11f, s * 0.07f), s * 0.03f), {46, 40, 52, 255});
    return img;
}

Image SmallIcon(int size) {
    const float s = static_cast<float>(size);
    // The clear background is white as well, so the soft edges of the silhouette differ in alpha
    // and not in colour.
    Image img(size, size, {255, 255, 255, 0});
    // With a scale of 1.1 the ears reach 0.45 + 0.39 * 1.1 = 0.88 of the height and the sides stay
    // within 0.07 to 0.93, so nothing is cut off.
    Fill(img, BearHead(glm::vec2(s * 0.5f, s * 0.45f), s * 1.1f), {255, 255, 255, 255});
    return img;
}

std::vector<std::string> WritePictures(Output& out) {
    std::vector<std::string> paths;
    const auto portraits = Portraits();
    for (std::size_t k = 0; k < portraits.size(); ++k) {
        paths.push_back("assets/portraits/client_" + std::to_string(k) + ".png");
        out.Png(paths.back(), portraits[k], Filter::Linear, Wrap::Clamp, {{"pixelsPerUnit", 128}});
    }
    out.Png("assets/icons/swirlkit.png", AppIcon(256), Filter::Linear, Wrap::Clamp);
    out.Png("assets/icons/icon_0.png", AppIcon(256), Filter::Linear, Wrap::Clamp);
    out.Png("assets/icons/icon_1.png", SmallIcon(96), Filter::Linear, Wrap::Clamp);
    return paths;
}

}  // namespace swirlkit::kit
