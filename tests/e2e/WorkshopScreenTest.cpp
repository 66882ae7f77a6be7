// The shipped workshop's screen at the window shapes players use: every control inside the window, apart
// from the others and off every toy in the start view, with readable text; and the controls' pixels
// untouched by the zoom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/HudLayout.h"
#include "game/camera/Zooming.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"
#include "tests/e2e/ShippedWorkshop.h"

namespace {

using e2e::kSlack;
using e2e::Name;
using e2e::Window;
const std::string kTake = "HUD/Notes/NoteA/Take";

// A workshop on the shipped content in a window of that size, its first frames run.
struct Workshop {
    explicit Workshop(const Window& w, engine::RenderMode mode = engine::RenderMode::Null)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        e2e::ReadyForTheWorkshop(game, w.width, w.height, mode);
        e2e::OpenWorkshop(game);
    }
    engine::test::GameHost game;
};

std::string Describe(const e2e::DrawnControl& c) {
    std::ostringstream s;
    s << c.path << " at " << c.rect.x << ", " << c.rect.y << " (" << c.rect.width << " x " << c.rect.height
      << ")";
    return s.str();
}

bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

class WorkshopScreen : public testing::TestWithParam<Window> {};

TEST_P(WorkshopScreen, EveryControlIsInsideTheWindowApartFromTheOthersAndOffEveryToy) {
    Workshop w(GetParam());
    auto& host = w.game.host;
    const engine::Rect toys = e2e::ToysAtStart(host);
    ASSERT_GT(toys.width, 10.0f);
    // Before and after an order is taken: the cards of the first two steps, then a toy on the bench.
    for (int pass = 0; pass < 2; ++pass) {
        const auto controls = e2e::DrawnControls(host);
        ASSERT_GT(controls.size(), 30u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& c = controls[i];
            const engine::Vec2 lo = c.rect.Min(), hi = c.rect.Max();
            EXPECT_TRUE(lo.x >= -kSlack && lo.y >= -kSlack && hi.x <= GetParam().width + kSlack &&
                        hi.y <= GetParam().height + kSlack)
                << Describe(c) << " leaves the window";
            EXPECT_FALSE(e2e::Overlap(c.rect, toys)) << Describe(c) << " covers a toy";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (Related(*c.object, *controls[j].object)) continue;
                EXPECT_FALSE(e2e::Overlap(c.rect, controls[j].rect))
                    << Describe(c) << " overlaps " << Describe(controls[j]);
            }
        }
        e2e::PainterBot(host, 50).Tap(kTake);
    }
}

TEST_P(WorkshopScreen, EveryLabelIsReadable) {
    Workshop w(GetParam());
    auto& host = w.game.host;
    const engine::Camera* hud = &host.Get<engine::Camera>("HUD/Camera");
    int labels = 0;
    for (engine::Component* c : host.scene().LiveComponents()) {
        auto* text = dynamic_cast<engine::TextMesh*>(c);
        if (!text || !text->gameObject().ActiveInHierarchy() ||
            engine::Camera::Drawing(text->gameObject()) != hud)
            continue;
        EXPECT_GE(e2e::LinePixels(host, *text), e2e::kSmallestText) << text->gameObject().Path();
        ++labels;
    }
    EXPECT_GT(labels, 15);
}

// Phones 9:16 to 9:21 and a small desktop window in portrait, landscape screens of 16:9, 16:10 and 21:9,
// and shapes in between.
INSTANTIATE_TEST_SUITE_P(Windows, WorkshopScreen,
                         testing::Values(Window{540, 960}, Window{720, 1600}, Window{1280, 720},
                                         Window{1920, 1080}, Window{540, 1260}, Window{1080, 2340},
                                         Window{420, 640}, Window{800, 800}, Window{1024, 768},
                                         Window{1280, 800}, Window{1000, 640}, Window{2560, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });

// The arrangement follows the window while the game runs: from portrait to a landscape full screen and
// back, every control lands where a fresh start at that size puts it.
TEST(WorkshopScreenResize, ControlsMoveWithTheWindowAsAFreshStartPlacesThem) {
    Workshop w(Window{540, 960});
    auto& host = w.game.host;
    for (const Window size : {Window{1920, 1080}, Window{540, 960}}) {
        host.services().settings.width = size.width;
        host.services().settings.height = size.height;
        host.Step(2);
        Workshop fresh(size);
        const auto now = e2e::DrawnControls(host), expected = e2e::DrawnControls(fresh.game.host);
        ASSERT_EQ(now.size(), expected.size()) << Name(size);
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].path, expected[i].path);
            EXPECT_NEAR(now[i].rect.x, expected[i].rect.x, 0.5f) << now[i].path << " at " << Name(size);
            EXPECT_NEAR(now[i].rect.y, expected[i].rect.y, 0.5f) << now[i].path << " at " << Name(size);
        }
    }
}

// Rendered: the controls' pixels are the same at the widest and the narrowest view of the toy, while the
// toy itself grows; only the zoom bar's handle moves with the view.
class WorkshopZoom : public testing::TestWithParam<Window> {};

TEST_P(WorkshopZoom, ControlsArePixelIdenticalAtEveryZoom) {
    Workshop w(GetParam(), engine::RenderMode::Offscreen);
    auto& host = w.game.host;
    e2e::PainterBot(host, 50).Tap(kTake);
    auto& graphics = dynamic_cast<engine::gl::GlGraphics&>(host.services().Get<engine::Graphics>());
    const auto frameAt = [&](float slider) {
        host.Get<Zooming>("Canvas/Zoom").SetFieldOfView(slider);
        host.Step(2);
        return graphics.ReadPixels(*graphics.LastFrame());
    };
    const auto wide = frameAt(0.0f), narrow = frameAt(1.0f);
    ASSERT_EQ(host.Get<engine::Camera>("CameraPivot/Main Camera").fieldOfView, 15.0f);
    EXPECT_NE(wide, narrow) << "the zoom changed nothing";
    const int width = GetParam().width;
    int compared = 0;
    for (const auto& c : e2e::DrawnControls(host)) {
        if (c.path == "Canvas/Zoom") continue;  // its handle shows the zoom
        // Inside the control, clear of its edges, whose pixels mix the control and what is behind it.
        const int x0 = static_cast<int>(c.rect.x) + 2, x1 = static_cast<int>(c.rect.x + c.rect.width) - 2;
        const int y0 = static_cast<int>(c.rect.y) + 2, y1 = static_cast<int>(c.rect.y + c.rect.height) - 2;
        int differing = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto i = static_cast<std::size_t>(y * width + x);
                differing += wide[i] == narrow[i] ? 0 : 1;
                ++compared;
            }
        EXPECT_EQ(differing, 0) << Describe(c);
    }
    EXPECT_GT(compared, 20000);
}

INSTANTIATE_TEST_SUITE_P(Windows, WorkshopZoom, testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });

}  // namespace
