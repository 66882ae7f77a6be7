// The shipped ball-drop level as a player sees it, rendered for real (offscreen) in each of its three
// colour themes: at the start, mid-fall, during a power-up and on the win panel every label stands out
// from what is around it by at least 4.5:1 (measured from the pixels), the power-up icon shows where the
// player looks, and the view is upright again when the level is won.
// SWIRLKIT_SHOTS=DIR writes the screenshots there (theme_<k>_<width>x<height>_<moment>.png) for a person
// to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/Effect.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/RotateCameraEffect.h"
#include "tests/e2e/DropBot.h"
#include "tests/support/GameHost.h"

namespace {

constexpr float kReadable = 4.5f;  // the least contrast a label may have with its surroundings
constexpr int kInset = 2;          // pixels kept clear of a label rectangle's anti-aliased edge

float Luminance(engine::Color32 c) {
    const auto linear = [](std::uint8_t v) {
        const float s = static_cast<float>(v) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

struct Screen {
    std::size_t theme;
    int width, height;
};

struct Look {
    explicit Look(const Screen& screen)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}),
          theme(screen.theme),
          width(screen.width),
          height(screen.height) {
        const std::size_t k = screen.theme;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        game.host.services().settings.width = width;
        game.host.services().settings.height = height;
        engine::InstallRendering(game.host.host(), engine::RenderMode::Offscreen);
        engine::InstallUi(game.host.host());
        // The theme is drawn at random: take the first seed that draws this one.
        const auto& wanted = ColorSettings::ColorPresets::presets()[k];
        for (std::uint64_t seed = 1; seed < 100; ++seed) {
            game.host.services().random.Seed(seed);
            game.host.services().scenes.LoadNow("BallDrop");
            if (game.host.Get<DropTower::ColorChanger>("LevelManager").colors.background == wanted.background)
                return;
        }
        ADD_FAILURE() << "no seed below 100 draws theme " << k;
    }

    std::vector<engine::Color32> Frame() {
        auto& g = dynamic_cast<engine::gl::GlGraphics&>(game.host.services().Get<engine::Graphics>());
        return g.ReadPixels(*g.LastFrame());
    }

    // Every label on the screen against every pixel round it, inside its own rectangle.
    void ExpectReadable(const std::string& moment) {
        const std::vector<engine::Color32> frame = Frame();
        if (const char* dir = std::getenv("SWIRLKIT_SHOTS"))
            engine::SaveScreenshot(game.host.services(), std::string(dir) + "/theme_" +
                                                             std::to_string(theme) + "_" +
                                                             std::to_string(width) + "x" +
                                                             std::to_string(height) + "_" + moment + ".png");
        const auto at = [&](int x, int y) {
            return frame[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
        };
        int labels = 0;
        for (const engine::UiElement& e : engine::LayoutUi(game.host.scene(), {width, height})) {
            const auto* label = dynamic_cast<const engine::Text*>(e.graphic);
            if (!label || label->text.empty()) continue;
            ++labels;
            const int x0 = std::max(0, static_cast<int>(e.rect.x) + kInset),
                      y0 = std::max(0, static_cast<int>(e.rect.y) + kInset);
            const int x1 = std::min(width, static_cast<int>(e.rect.x + e.rect.width) - kInset);
            const int y1 = std::min(height, static_cast<int>(e.rect.y + e.rect.height) - kInset);
            std::vector<float> round;
            for (int x = x0; x < x1; ++x)
                round.insert(round.end(), {Luminance(at(x, y0)), Luminance(at(x, y1 - 1))});
            for (int y = y0; y < y1; ++y)
                round.insert(round.end(), {Luminance(at(x0, y)), Luminance(at(x1 - 1, y))});
            ASSERT_FALSE(round.empty()) << label->gameObject().Path();
            std::vector<float> sorted = round;
            std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                             sorted.end());
            const float around = sorted[sorted.size() / 2];
            float ink = around;  // the glyphs' own colour: the pixel that differs most from the surroundings
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (std::abs(Luminance(at(x, y)) - around) > std::abs(ink - around))
                        ink = Luminance(at(x, y));
            float worst = 1e9f;
            for (float l : round) worst = std::min(worst, Contrast(ink, l));
            EXPECT_GE(worst, kReadable) << "theme " << theme << ", " << moment << ": '" << label->text
                                        << "' (" << label->gameObject().Path() << ")";
        }
        EXPECT_GT(labels, 0) << moment;
    }

    engine::GameObject& Ball() { return game.host.Object("Ball"); }

    RotateCameraEffect& PushSpin() {
        auto& spin = game.host.scene().CreateObject("effect").AddComponent<RotateCameraEffect>();
        spin.uiIcon = game.host.Get<LevelManager>("LevelManager").effect->uiIcon;
        spin.Push();
        return spin;
    }

    engine::test::GameHost game;
    std::size_t theme;
    const int width, height;
};

class BallDropLook : public testing::TestWithParam<Screen> {};

TEST_P(BallDropLook, EveryLabelStandsOutAtEveryMoment) {
    Look look(GetParam());
    engine::test::TestHost& host = look.game.host;
    const int width = look.width, height = look.height;
    host.Step(2);
    look.ExpectReadable("start");

    e2e::DropBot player(host);  // smash down a while, with care
    player.Play(e2e::Hand::Careful, 30, 30);
    look.ExpectReadable("midfall");
    player.LetGo();
    host.Step();

    RotateCameraEffect& spin = look.PushSpin();
    host.Step(8);
    ASSERT_NE(spin.Icon(), nullptr);
    engine::Rect icon;
    ASSERT_TRUE(
        engine::ScreenRectOf(spin.Icon()->transform().GetChild(0)->gameObject(), {width, height}, icon));
    const engine::Vec3 ball =
        engine::Camera::Main(host.scene())->WorldToScreenPoint(look.Ball().transform().Position());
    EXPECT_LT(glm::distance(icon.Center(), engine::Vec2(ball.x, ball.y)), std::min(width, height) * 0.4f)
        << "the icon shows beside the ball";
    for (const char* hud : {"Canvas/Progress", "Canvas/Score"}) {
        engine::Rect r;
        ASSERT_TRUE(engine::ScreenRectOf(host.Object(hud), {width, height}, r));
        EXPECT_TRUE(icon.x > r.x + r.width || icon.x + icon.width < r.x || icon.y > r.y + r.height ||
                    icon.y + icon.height < r.y)
            << "the icon covers " << hud;
    }
    const auto frame = look.Frame();
    const engine::Color32 middle =
        frame[static_cast<std::size_t>(icon.Center().y) * width + static_cast<std::size_t>(icon.Center().x)];
    EXPECT_GT(middle.b, middle.g + 60) << "the icon's violet face is drawn there";
    look.ExpectReadable("powerup");

    host.Step(30);  // the view is upside down now; the level is won from there
    const engine::GameObject* platform = host.scene().FindWithTag("Win");
    ASSERT_NE(platform, nullptr);
    // Straight to the platform, the camera following as it would have.
    const engine::Vec3 offset = platform->transform().Position() + engine::Vec3(0, 0.25f, -1.05f) -
                                look.Ball().transform().Position();
    look.Ball().transform().Translate(offset, engine::Space::World);
    engine::Camera::Main(host.scene())->transform().Translate(offset, engine::Space::World);
    host.Step(60);
    ASSERT_TRUE(host.Object("Canvas/Win").ActiveSelf());
    EXPECT_LT(engine::Angle(engine::Camera::Main(host.scene())->transform().Rotation(),
                            engine::EulerToQuat({20, 0, 0})),
              1e-3f)
        << "the win shows upright";
    look.ExpectReadable("win");
}

// Each theme on the portrait screen at two thirds of its size; one on a landscape window.
INSTANTIATE_TEST_SUITE_P(EveryTheme, BallDropLook,
                         testing::Values(Screen{0, 360, 640}, Screen{1, 360, 640}, Screen{2, 360, 640},
                                         Screen{0, 640, 360}),
                         [](const testing::TestParamInfo<Screen>& p) {
                             return "Theme" + std::to_string(p.param.theme) + "At" +
                                    std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
