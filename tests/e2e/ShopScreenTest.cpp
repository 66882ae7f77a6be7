// The shop as the screen shows it at the window shapes players use, at each moment of a purchase (the
// shelves, a box's note, the bought box waiting to be opened): every label at least as large as the
// workshop's smallest text, every control inside the window, and the wall across the window's width.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/Zooming.h"
#include "game/workshop/Buttons3d.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"

namespace {

using e2e::kSlack;
using e2e::Name;
using e2e::Window;

// The shipped workshop in a window of that size, a profile with coins enough for a box, the camera
// walked up to the shop, from the start view or after zooming in all the way.
struct ShopView {
    explicit ShopView(const Window& w, bool zoomed = false)
        : window(w), game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, 20000) {
        game.host.services().settings.width = w.width;
        game.host.services().settings.height = w.height;
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.Plain().SaveObject("coins", 1000);
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(2);
        stallWord =
            e2e::LinePixels(game.host, game.host.Get<engine::TextMesh>("Workbench/ShopControl/Label"));
        if (zoomed) game.host.Get<Zooming>("Canvas/Zoom").SetFieldOfView(1.0f);
        bot.Tap("Workbench/ShopControl");
        bot.Step(90);
    }

    void ExpectReadable(const std::string& moment) {
        int labels = 0;
        for (engine::Component* c : Shown()) {
            auto* text = dynamic_cast<engine::TextMesh*>(c);
            if (!text) continue;
            EXPECT_GE(e2e::LinePixels(game.host, *text), e2e::kSmallestText)
                << moment << ": " << text->gameObject().Path();
            ++labels;
        }
        EXPECT_GT(labels, 5) << moment;
    }

    void ExpectControlsInside(const std::string& moment) {
        int controls = 0;
        for (engine::Component* c : Shown()) {
            if (!dynamic_cast<Buttons3d*>(c)) continue;
            engine::Rect r;
            ASSERT_TRUE(e2e::DrawnRect(game.host, c->gameObject(), r)) << c->gameObject().Path();
            EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= window.width + kSlack &&
                        r.y + r.height <= window.height + kSlack)
                << moment << ": " << c->gameObject().Path() << " at " << r.x << ", " << r.y << " (" << r.width
                << " x " << r.height << ") leaves the window";
            ++controls;
        }
        EXPECT_GT(controls, 0) << moment;
    }

    // The live components of the shop's shown objects.
    std::vector<engine::Component*> Shown() {
        std::vector<engine::Component*> out;
        const engine::Transform& shop = game.host.Object("Shop").transform();
        for (engine::Component* c : game.host.scene().LiveComponents())
            if (c->gameObject().ActiveInHierarchy() && c->transform().IsChildOf(shop)) out.push_back(c);
        return out;
    }

    Window window;
    engine::test::GameHost game;
    e2e::PainterBot bot;
    float stallWord = 0.0f;  // pixels per line of the way to the shop's word, in the start view
};

class ShopScreen : public testing::TestWithParam<Window> {};

TEST_P(ShopScreen, LabelsAreReadableAndControlsInsideAtEveryMomentOfAPurchase) {
    ShopView v(GetParam());
    EXPECT_GE(v.stallWord, e2e::kSmallestText) << "the way to the shop, on the workbench";
    v.ExpectReadable("shelves");
    v.ExpectControlsInside("shelves");
    v.bot.Tap("Shop/Boxes/Box0");
    v.bot.Step(60);
    v.ExpectReadable("note");
    v.ExpectControlsInside("note");
    v.bot.Tap("Shop/Notes/Note0/Buy");
    v.bot.Step(90);
    ASSERT_TRUE(v.game.host.Object("Shop/Boxes/Box0/Hand").ActiveInHierarchy());
    v.ExpectReadable("bought");
    v.ExpectControlsInside("bought");
}

// Across the whole width and up to the top edge; the floor shows under it.
TEST_P(ShopScreen, TheWallFillsTheViewAboveTheFloor) {
    ShopView v(GetParam());
    v.bot.Step(60);
    engine::Rect wall;
    ASSERT_TRUE(e2e::DrawnRect(v.game.host, v.game.host.Object("Shop/Wall"), wall));
    EXPECT_LE(wall.x, 0.0f);
    EXPECT_GE(wall.x + wall.width, static_cast<float>(GetParam().width));
    EXPECT_GE(wall.y + wall.height, static_cast<float>(GetParam().height));
}

// The view widens for the shop whatever the zoom, follows the window while there, and on the way back
// returns to the orbit's own.
TEST(ShopScreenZoom, AZoomedInPlayerSeesTheWholeShopAndComesBackToTheOrbitsView) {
    ShopView v(Window{540, 960}, true);
    v.ExpectControlsInside("zoomed in");
    v.game.host.services().settings.width = 1080;
    v.game.host.services().settings.height = 2340;
    v.window = Window{1080, 2340};
    v.bot.Step(60);
    v.ExpectControlsInside("a narrower window");
    auto& camera = v.game.host.Get<engine::Camera>("CameraPivot/Main Camera");
    EXPECT_GT(camera.fieldOfView, 38.5f);
    v.bot.Tap("Shop/Back");
    v.bot.Step(120);
    EXPECT_NEAR(camera.fieldOfView, 38.0f, 0.1f);
}

// The reference portrait, the smallest phone, phones of 9:20 and 9:19.5, a square, landscape screens of
// 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Windows, ShopScreen,
                         testing::Values(Window{540, 960}, Window{360, 640}, Window{720, 1600},
                                         Window{1080, 2340}, Window{800, 800}, Window{1280, 720},
                                         Window{1920, 1080}, Window{2560, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });

}  // namespace
