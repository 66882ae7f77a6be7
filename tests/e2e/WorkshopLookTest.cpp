// The shipped workshop's world as the player sees it, rendered for real (offscreen) with the controls left
// out: the toy on the workbench shows its shading on whatever side the orbit turns to it, paint of every
// colour of every palette shows on the side facing the player in its swatch's colour, and no view the
// orbit reaches shows anything but the workbench, its toy and its shelf against the background.
// SWIRLKIT_SHOTS=DIR writes the views there (workshop_<what>.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/CamCollision.h"
#include "game/common/Pallete.h"
#include "game/state/Settings.h"
#include "game/workshop/TextureController.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"
#include "tests/e2e/ShippedWorkshop.h"

namespace {

using engine::Color32;

// CIEDE2000 between a swatch and the paint on the toy's face. 1 is about the least difference a person
// sees between two patches side by side; the bound leaves room for the light's fall-off over the few
// pixels measured and 8-bit rounding, and is far below what an unlit or wrongly encoded face gives (20 and
// more). CIEDE2000 rather than the plain CIELAB distance: that one overstates differences of saturated
// yellows and blues several times over, and this check covers all hues alike.
constexpr double kCloseToSwatch = 2.0;
// No one colour may cover more than this share of the toy's pixels: a flat face has no shading.
constexpr double kMostOfOneColour = 0.1;
// Paints darker than this lightness (CIELAB L*) are left out of that check: their whole range of shading
// spans a few dozen 8-bit steps, so neighbouring shades share one stored colour however well lit.
constexpr double kDarkest = 30.0;

struct Lab {
    double L, a, b;
};

Lab ToLab(Color32 c) {
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // sRGB primaries, D65 white.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    const auto deg = [&](double r) { return r * 180 / kPi; };
    const auto rad = [&](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = p.a * (1 + g), a2 = q.a * (1 + g);
    const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = C2 - C1;
    double dh = 0;
    if (C1 * C2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2));
    const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
    double hm = h1 + h2;
    if (C1 * C2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                     0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    const double sl = 1 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
    const double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
    const double rt = -2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7))) *
                      std::sin(rad(60 * std::exp(-((hm - 275) / 25) * ((hm - 275) / 25))));
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

Color32 To32(const engine::Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// The workshop with an order taken, the toy on the bench, drawing only the world (the controls' camera and
// the canvas are off).
struct LitWorkshop {
    explicit LitWorkshop(int w = 540, int h = 960)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), width(w), height(h) {
        e2e::ReadyForTheWorkshop(game, width, height, engine::RenderMode::Offscreen);
        game.host.services().random.Seed(3);
        e2e::OpenWorkshop(game);
        e2e::PainterBot(game.host, 50).Tap("HUD/Notes/NoteA/Take");
        game.host.Step(30);
        game.host.Get<engine::Camera>("HUD/Camera").SetEnabled(false);
        game.host.Get<engine::Canvas>("Canvas").SetEnabled(false);
        toy = game.host.scene().FindWithTag("Paintable");
    }

    engine::test::TestHost& host() { return game.host; }
    engine::MeshRenderer& ToyRenderer() { return *toy->GetComponent<engine::MeshRenderer>(); }
    engine::Texture& ToyTexture() { return *ToyRenderer().sharedMaterial()->MainTexture(); }
    const engine::Camera& Eye() { return *engine::Camera::Main(host().scene()); }

    // Turns the orbit's pivot as the camera's drag does: `turn` about the vertical, `tilt` about its z.
    void Orbit(float turn, float tilt, int frames) {
        host().Object("CameraPivot").transform().SetEulerAngles({0, turn, tilt});
        host().Step(frames);
    }

    std::vector<Color32> Frame() {
        auto& g = dynamic_cast<engine::gl::GlGraphics&>(host().services().Get<engine::Graphics>());
        return g.ReadPixels(*g.LastFrame());
    }
    // The frame drawn again, as it is now.
    std::vector<Color32> Redraw() {
        host().Step();
        return Frame();
    }

    void Shot(const std::string& what) {
        if (const char* dir = std::getenv("SWIRLKIT_SHOTS"))
            engine::SaveScreenshot(host().services(), std::string(dir) + "/workshop_" + what + ".png");
    }

    // Where the toy is drawn: the pixels that change when it is left out.
    std::vector<bool> ToyMask() {
        const auto with = Redraw();
        ToyRenderer().SetEnabled(false);
        const auto without = Redraw();
        ToyRenderer().SetEnabled(true);
        std::vector<bool> mask(with.size());
        for (std::size_t i = 0; i < with.size(); ++i) mask[i] = !(with[i] == without[i]);
        return mask;
    }

    // The pixel whose point of the toy faces the camera most squarely, with a 7 x 7 neighbourhood on the
    // toy: where paint shows in full light from a key on the viewer's side.
    int FacingPixel(const std::vector<bool>& mask) {
        auto& physics = host().services().Get<engine::PhysicsWorld>();
        int best = -1;
        float bestFacing = -1;
        for (int y = 3; y < height - 3; y += 3)
            for (int x = 3; x < width - 3; x += 3) {
                bool inside = true;
                for (int dy = -3; dy <= 3 && inside; ++dy)
                    for (int dx = -3; dx <= 3 && inside; ++dx)
                        inside = mask[static_cast<std::size_t>((y + dy) * width + x + dx)];
                if (!inside) continue;
                const engine::Ray ray = Eye().ScreenPointToRay({x + 0.5f, y + 0.5f});
                engine::RaycastHit hit;
                if (!physics.Raycast(ray, engine::PhysicsWorld::kUnlimited, engine::LayerMask::Everything(),
                                     hit) ||
                    hit.gameObject() != toy)
                    continue;
                const float facing = glm::dot(hit.normal, -ray.direction);
                if (facing > bestFacing) bestFacing = facing, best = y * width + x;
            }
        return best;
    }

    engine::test::GameHost game;
    const int width, height;
    engine::GameObject* toy = nullptr;
};

// The mean of the 5 x 5 pixels round pixel i of a frame `width` pixels wide.
Color32 PatchAt(const std::vector<Color32>& frame, int width, int i) {
    int r = 0, g = 0, b = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Color32 c = frame[static_cast<std::size_t>(i + dy * width + dx)];
            r += c.r, g += c.g, b += c.b;
        }
    return {static_cast<std::uint8_t>(r / 25), static_cast<std::uint8_t>(g / 25),
            static_cast<std::uint8_t>(b / 25), 255};
}

// The share of the toy's pixels that the commonest colour covers.
double CommonestShare(const std::vector<Color32>& frame, const std::vector<bool>& mask) {
    std::map<std::uint32_t, int> counts;
    int toy = 0, most = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (!mask[i]) continue;
        ++toy;
        const Color32 c = frame[i];
        most = std::max(most, ++counts[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b]);
    }
    return toy > 0 ? static_cast<double>(most) / toy : 1.0;
}

struct Side {
    const char* name;
    float turn;
};

class WorkshopLight : public testing::TestWithParam<Side> {};

TEST_P(WorkshopLight, TheToyShowsItsShadingAndEveryPaintAsItsSwatch) {
    LitWorkshop w;
    ASSERT_NE(w.toy, nullptr);
    w.Orbit(GetParam().turn, 0, 30);
    const std::vector<bool> mask = w.ToyMask();
    const auto toyPixels = std::count(mask.begin(), mask.end(), true);
    ASSERT_GT(toyPixels, 20000) << "the toy fills a good part of the view";
    const int facing = w.FacingPixel(mask);
    ASSERT_GE(facing, 0);

    const auto unpainted = w.Redraw();
    w.Shot(std::string(GetParam().name) + "_unpainted");
    EXPECT_LE(CommonestShare(unpainted, mask), kMostOfOneColour) << "the unpainted toy";

    Settings& settings = w.host().Get<Settings>("Settings");
    int colours = 0;
    for (const auto& palette : settings.palletes) {
        for (const engine::Color& colour : palette->GetComponent<Pallete>()->colors) {
            TextureController::ColourTexture(w.ToyTexture(), colour);
            const auto frame = w.Redraw();
            const Color32 swatch = To32(colour), shown = PatchAt(frame, w.width, facing);
            const double difference = DeltaE2000(ToLab(swatch), ToLab(shown));
            EXPECT_LE(difference, kCloseToSwatch)
                << palette->Path() << " colour " << colours % 8 << ": swatch (" << int(swatch.r) << ", "
                << int(swatch.g) << ", " << int(swatch.b) << ") shows as (" << int(shown.r) << ", "
                << int(shown.g) << ", " << int(shown.b) << ")";
            if (ToLab(swatch).L >= kDarkest) {
                EXPECT_LE(CommonestShare(frame, mask), kMostOfOneColour)
                    << palette->Path() << " colour " << colours % 8;
            }
            if (colours == 0 || colours == 4)
                w.Shot(std::string(GetParam().name) + "_colour" + std::to_string(colours));
            ++colours;
        }
    }
    EXPECT_EQ(colours, 48);
}

INSTANTIATE_TEST_SUITE_P(Sides, WorkshopLight, testing::Values(Side{"Front", 0.0f}, Side{"HalfTurn", 180.0f}),
                         [](const testing::TestParamInfo<Side>& i) { return std::string(i.param.name); });

// The workbench's own things: its top, the toy and the shop's stall on it, and the shelf beside it.
bool OfTheWorkbench(const engine::GameObject& o) {
    const std::string path = o.Path();
    return path.rfind("Workbench/", 0) == 0 || path == "Shelf";
}

// The tallest window shape sees the most above and below the toy, the widest the most beside it.
class WorkshopOrbit : public testing::TestWithParam<e2e::Window> {};

TEST_P(WorkshopOrbit, EveryViewShowsOnlyTheWorkbenchItsToyAndItsShelf) {
    LitWorkshop w(GetParam().width, GetParam().height);
    std::vector<engine::Component*> others;
    for (engine::Component* c : w.host().scene().LiveComponents()) {
        const bool drawn = dynamic_cast<engine::MeshRenderer*>(c) ||
                           dynamic_cast<engine::SpriteRenderer*>(c) || dynamic_cast<engine::TextMesh*>(c);
        if (drawn && c->Enabled() && !OfTheWorkbench(c->gameObject())) others.push_back(c);
    }
    ASSERT_GT(others.size(), 20u) << "the shop is in the scene";
    auto& dolly = w.host().Get<CamCollision>("CameraPivot/Main Camera");
    int views = 0;
    for (float tilt : {-70.0f, -50.0f, -30.0f, -10.0f, 10.0f, 30.0f, 50.0f, 70.0f}) {
        for (float turn = 0; turn < 360; turn += 20) {
            // Swung there as a quick drag would, the camera's dolly still on its way; held there while the
            // view is drawn with and without everything else.
            w.Orbit(turn, tilt, 2);
            dolly.SetEnabled(false);
            const auto all = w.Redraw();
            for (engine::Component* c : others) c->SetEnabled(false);
            const auto workbench = w.Redraw();
            for (engine::Component* c : others) c->SetEnabled(true);
            int stray = 0;
            for (std::size_t i = 0; i < all.size(); ++i) stray += all[i] == workbench[i] ? 0 : 1;
            if (stray > 0) {
                w.Redraw();
                w.Shot("stray_" + e2e::Name(GetParam()) + "_" + std::to_string(int(turn)) + "_" +
                       std::to_string(int(tilt)));
            }
            dolly.SetEnabled(true);
            EXPECT_EQ(stray, 0) << "turn " << turn << ", tilt " << tilt << ": pixels of other things";
            ++views;
        }
    }
    EXPECT_EQ(views, 8 * 18);
}

INSTANTIATE_TEST_SUITE_P(Windows, WorkshopOrbit,
                         testing::Values(e2e::Window{432, 1008}, e2e::Window{1280, 540}),
                         [](const testing::TestParamInfo<e2e::Window>& i) { return e2e::Name(i.param); });

}  // namespace
