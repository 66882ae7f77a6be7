// The rewards as the shipped workshop shows them: the owned-toys count keeps clear of every control and of
// the toy in every window shape, and the result card, rendered for real (offscreen), shows every star of
// its row (the lit ones gold, the others dim) and the match percentage.
// SWIRLKIT_SHOTS=DIR writes the cards there (result_<window>.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/Payout.h"
#include "game/orders/Price.h"
#include "game/shop/ToyCount.h"
#include "game/state/Languages.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/e2e/ShippedWorkshop.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"

namespace {

using e2e::Window;

struct Rewards {
    explicit Rewards(const Window& w, engine::RenderMode mode, Languages language = Languages::English)
        : window(w), game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        game.Plain().SaveObject("Language", language);
        e2e::ReadyForTheWorkshop(game, w.width, w.height, mode);
        e2e::OpenWorkshop(game);
    }
    Window window;
    engine::test::GameHost game;
};

const std::string kToys = "HUD/Toys/Count";

struct Shape {
    Window window;
    Languages language;
};

class RewardsScreen : public testing::TestWithParam<Shape> {};

// In Russian the count's word is the widest it gets.
TEST_P(RewardsScreen, TheToyCountCoversNoControlAndNoToy) {
    const Window w = GetParam().window;
    Rewards r(w, engine::RenderMode::Offscreen, GetParam().language);
    auto& host = r.game.host;
    auto& label = host.Get<engine::TextMesh>(kToys);
    const std::string owned = "3 / " + std::to_string(e2e::CatalogueToys(SWIRLKIT_CONTENT_BUILD_DIR));
    EXPECT_EQ(label.Text(), owned + (GetParam().language == Languages::Russian ? "\nигрушек" : "\ntoys"));
    const engine::Rect toys = e2e::ToysAtStart(host);
    for (int pass = 0; pass < 2; ++pass) {  // before and after an order is taken
        engine::Rect count;
        // Held still, so that only the label's own pixels change when it is left out.
        host.services().clock.SetTimeScale(0.0f);
        // Where its two lines can be: from its anchor on the left (in portrait) or right (in landscape) edge,
        // six lines long.
        const engine::Vec3 at =
            engine::Camera::Drawing(label.gameObject())
                ->WorldToScreenPoint(label.transform().Position(), host.services().settings.ScreenSize());
        const float line = e2e::LinePixels(host, label);
        const engine::Rect around{at.x - 6.0f * line, at.y - 1.1f * line, 12.0f * line, 2.2f * line};
        ASSERT_TRUE(e2e::InkOf(host, label, count, &around)) << "the toy count is not drawn";
        host.services().clock.SetTimeScale(1.0f);
        EXPECT_TRUE(count.Min().x >= 0 && count.Min().y >= 0 && count.Max().x <= w.width &&
                    count.Max().y <= w.height)
            << "the toy count leaves the window";
        EXPECT_FALSE(e2e::Overlap(count, toys))
            << "the toy count at " << count.x << ", " << count.y << " (" << count.width << " x "
            << count.height << ") covers the toys at " << toys.x << ", " << toys.y << " (" << toys.width
            << " x " << toys.height << ")";
        for (const auto& c : e2e::DrawnControls(host))
            EXPECT_FALSE(e2e::Overlap(count, c.rect)) << "the toy count covers " << c.path;
        e2e::PainterBot(host, 50).Tap("HUD/Notes/NoteA/Take");
    }
}

// Phones from 9:16 to 9:21, the smallest window, a square, landscape screens of 16:9 and 21:9.
std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (const Window w : {Window{540, 960}, Window{1080, 2160}, Window{1080, 2280}, Window{1080, 2520},
                           Window{420, 640}, Window{800, 800}, Window{1280, 720}, Window{2560, 1080}})
        for (const Languages l : {Languages::English, Languages::Russian}) shapes.push_back({w, l});
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardsScreen, testing::ValuesIn(Shapes()),
                         [](const testing::TestParamInfo<Shape>& i) {
                             return e2e::Name(i.param.window) +
                                    (i.param.language == Languages::Russian ? "_ru" : "_en");
                         });

bool Gold(engine::Color32 c) {
    return c.r > 220 && c.g > 150 && c.g < 225 && c.b < 90;
}
bool Dim(engine::Color32 c) {
    return c.r > 170 && c.r < 230 && c.g > 160 && c.g < 220 && c.b > 140 && c.b < 200 && c.r - c.b < 50;
}
bool Ink(engine::Color32 c) {
    return c.r < 140 && c.g < 140 && c.b < 140;
}

// What share of a rectangle's middle (its central half each way) the test holds.
template <class Test>
double Share(const std::vector<engine::Color32>& pixels, int width, const engine::Rect& r, Test test) {
    int in = 0, all = 0;
    for (int y = static_cast<int>(r.y + r.height * 0.25f); y < static_cast<int>(r.y + r.height * 0.75f); ++y)
        for (int x = static_cast<int>(r.x + r.width * 0.25f); x < static_cast<int>(r.x + r.width * 0.75f);
             ++x) {
            ++all;
            in += test(pixels[static_cast<std::size_t>(y * width + x)]);
        }
    return all ? static_cast<double>(in) / all : 0.0;
}

class ResultCard : public testing::TestWithParam<Window> {};

TEST_P(ResultCard, ShowsEveryStarLitOrDimAndTheMatch) {
    Rewards r(GetParam(), engine::RenderMode::Offscreen);
    auto& host = r.game.host;
    e2e::PainterBot bot(host, 400);
    bot.Tap("HUD/Notes/NoteA/Take");
    bot.Tap("HUD/Buttons/Done");  // unpainted: a low match, the first star lit and the rest not
    bot.Step(90);
    auto& price = host.Get<Price>("HUD/ResultStage/Result");
    const int percent = price.Percent();
    ASSERT_GE(percent, 0);
    EXPECT_EQ(host.Get<engine::TextMesh>("HUD/ResultStage/Result/Percent").Text(),
              std::to_string(percent) + " %");
    auto& g = dynamic_cast<engine::gl::GlGraphics&>(host.services().Get<engine::Graphics>());
    const auto pixels = g.ReadPixels(*g.LastFrame());
    if (const char* dir = std::getenv("SWIRLKIT_SHOTS"))
        engine::SaveScreenshot(host.services(),
                               std::string(dir) + "/result_" + e2e::Name(GetParam()) + ".png");
    const std::string card = "HUD/ResultStage/Result/";
    int lit = 0;
    for (int k = 0; k < 5; ++k) {
        const bool shouldLight = payout::StarLit(k, percent);
        // Where the star's glyph is drawn: the lit one over the dim one, or the dim one alone.
        engine::Rect star;
        ASSERT_TRUE(e2e::InkOf(
            host,
            host.Get<engine::TextMesh>(card + (shouldLight ? "Stars/S" : "Unlit/U") + std::to_string(k)),
            star))
            << "star " << k << " is not drawn";
        lit += shouldLight;
        const double gold = Share(pixels, GetParam().width, star, Gold);
        const double dim = Share(pixels, GetParam().width, star, Dim);
        if (shouldLight) {
            EXPECT_GT(gold, 0.3) << "star " << k << " is not lit";
            EXPECT_LT(dim, 0.05) << "star " << k;
        } else {
            EXPECT_GT(dim, 0.3) << "star " << k << " is not drawn dim";
            EXPECT_LT(gold, 0.01) << "star " << k << " shows lit";
        }
    }
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, 4) << "the card needs unlit stars to show";
    engine::Rect label;
    ASSERT_TRUE(e2e::InkOf(host, host.Get<engine::TextMesh>(card + "Percent"), label))
        << "no percentage drawn";
    EXPECT_GT(Share(pixels, GetParam().width, label, Ink), 0.05) << "the percentage is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultCard, testing::Values(Window{420, 640}, Window{1280, 720}),
                         [](const testing::TestParamInfo<Window>& i) { return e2e::Name(i.param); });

}  // namespace
