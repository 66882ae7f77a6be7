// The shop as the screen shows it at the window shapes players use, at each moment of a purchase (the
// shelves, a box's note, the bought box waiting to be opened): every label at least as large as the
// workshop's smallest text, every control inside the window, and the wall across the window's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/Zooming.h"
#include "game/common/Order.h"
#include "game/shop/ShopTrip.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"

namespace {

using e2e::kSlack;
using e2e::Name;
using e2e::Window;

// The shipped workshop (or the one of another content folder) in a window of that size, a profile with
// coins enough for a box, the camera walked up to the shop, from the start view or after zooming in all the
// way.
struct ShopView {
    explicit ShopView(const Window& w, bool zoomed = false,
                      const std::filesystem::path& content = SWIRLKIT_CONTENT_BUILD_DIR)
        : window(w), game(engine::test::ShippedContent{content}), bot(game.host, 20000) {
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

// The screen's own way to the shop: inside the window, where it was after the view has turned, and a
// press on it takes the camera up to the shop.
class ShopButton : public testing::TestWithParam<Window> {};

TEST_P(ShopButton, StaysOnScreenWhateverTheViewAndAPressOnItReachesTheShop) {
    const Window w = GetParam();
    engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
    game.host.services().settings.width = w.width;
    game.host.services().settings.height = w.height;
    engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
    engine::InstallUi(game.host.host());
    game.host.services().scenes.LoadNow("Workshop");
    e2e::PainterBot bot(game.host, 2000);
    bot.Step(2);
    const std::string button = "HUD/ShopButton/Shop";
    engine::Rect before, after;
    ASSERT_TRUE(e2e::DrawnRect(game.host, game.host.Object(button), before));
    EXPECT_TRUE(before.x >= -kSlack && before.y >= -kSlack && before.x + before.width <= w.width + kSlack &&
                before.y + before.height <= w.height + kSlack)
        << "at " << before.x << ", " << before.y << " (" << before.width << " x " << before.height << ")";
    EXPECT_GE(e2e::LinePixels(game.host, game.host.Get<engine::TextMesh>(button + "/Label")),
              e2e::kSmallestText);
    // Half a turn of the view, dragged beside the toy.
    const engine::Vec2 from(w.width * 0.12f, w.height * 0.45f);
    game.host.Press(from);
    bot.Step();
    for (int i = 1; i <= 30; ++i) {
        game.host.Move(from + engine::Vec2(w.width * 0.5f * static_cast<float>(i) / 30.0f, 0));
        bot.Step();
    }
    game.host.Release();
    bot.Step(30);
    ASSERT_TRUE(e2e::DrawnRect(game.host, game.host.Object(button), after));
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    auto& trip = game.host.Get<ShopTrip>("CameraPivot/Main Camera");
    bot.Tap(button);  // throws when the press would land elsewhere
    EXPECT_TRUE(trip.InShop());
    bot.Step(120);
    const engine::Vec3 at = game.host.Object("CameraPivot/Main Camera").transform().Position();
    EXPECT_LT(glm::length(at - trip.shopPosition), 0.1f);
    EXPECT_FALSE(game.host.Object(button).ActiveInHierarchy()) << "the workbench's controls stay behind";
    bot.Tap("Shop/Back");
    bot.Step(120);
    EXPECT_TRUE(game.host.Object(button).ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopButton,
                         testing::Values(Window{420, 640}, Window{540, 960}, Window{1280, 720},
                                         Window{1920, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });

// A landscape window spreads the boxes across its width instead of a narrow column in its middle; a box
// taken to its close-up and left goes back to its place in the row.
TEST(ShopLandscape, TheBoxesSpreadAcrossTheWidthAndALeftBoxGoesBackToItsPlace) {
    for (const Window w : {Window{1280, 720}, Window{1920, 1080}, Window{540, 960}}) {
        ShopView v(w);
        float lo = 1e9f, hi = -1e9f;
        for (engine::Transform* box : v.game.host.Object("Shop/Boxes").transform().Children()) {
            engine::Rect r;
            if (!box->gameObject().ActiveInHierarchy() || !e2e::DrawnRect(v.game.host, box->gameObject(), r))
                continue;
            lo = std::min(lo, r.x);
            hi = std::max(hi, r.x + r.width);
        }
        // Three columns in the middle of a landscape window left three quarters of it bare.
        EXPECT_GT((hi - lo) / static_cast<float>(w.width), 0.5f) << Name(w);
        const engine::Vec3 rest = v.game.host.Object("Shop/Boxes/Box4").transform().Position();
        v.bot.Tap("Shop/Boxes/Box4");
        v.bot.Step(60);
        v.bot.Tap("Shop/Notes/Note4/Leave");
        v.bot.Step(90);
        EXPECT_LT(glm::length(v.game.host.Object("Shop/Boxes/Box4").transform().Position() - rest), 0.02f)
            << Name(w);
    }
}

// At the smallest window every coin keeps clear of the number after it, the longest the game shows there
// (the dearest order, four-digit coins, the shop's counter too), and each number's line is readable.
TEST(ShopScreenSmallest, CoinsKeepClearOfTheirDigits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Window w{420, 640};
    engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
    game.host.services().settings.width = w.width;
    game.host.services().settings.height = w.height;
    engine::InstallRendering(game.host.host(), engine::RenderMode::Offscreen);
    engine::InstallUi(game.host.host());
    game.Plain().SaveObject("coins", 9999);
    game.host.services().scenes.LoadNow("Workshop");
    e2e::PainterBot bot(game.host, 2000);
    bot.Step(2);
    int dearest = 0;
    for (const auto& o : game.host.Get<Settings>("Settings").orders)
        if (const auto* order = o ? o->GetComponent<Order>() : nullptr)
            dearest = std::max(dearest, order->price);
    ASSERT_GE(dearest, 100);
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"HUD/Coins/Coin", "HUD/Coins/Count"}, {"HUD/Palettes/Box1/Coin", "HUD/Palettes/Box1/Price"}};
    for (const char* note : {"NoteA", "NoteB", "NoteC", "NoteFixed"}) {
        const std::string at = std::string("HUD/Notes/") + note;
        game.host.Get<engine::TextMesh>(at + "/Price").SetText("0 - " + std::to_string(dearest));
        pairs.emplace_back(at + "/Coin", at + "/Price");
    }
    const auto expectClear = [&](const std::string& coinPath, const std::string& digitsPath) {
        engine::Rect coin, ink;
        auto& digits = game.host.Get<engine::TextMesh>(digitsPath);
        ASSERT_TRUE(e2e::DrawnRect(game.host, game.host.Object(coinPath), coin)) << coinPath;
        ASSERT_TRUE(e2e::InkOf(game.host, digits, ink)) << digitsPath << " draws nothing";
        const float middle = ink.y + ink.height * 0.5f;
        EXPECT_TRUE(middle > coin.y && middle < coin.y + coin.height)
            << digitsPath << " is not beside its coin";
        EXPECT_GE(ink.x - (coin.x + coin.width), 2.0f)
            << digitsPath << " '" << digits.Text() << "' touches its coin";
        EXPECT_GE(e2e::LinePixels(game.host, digits), e2e::kSmallestText) << digitsPath;
    };
    for (const auto& [coin, digits] : pairs) expectClear(coin, digits);
    bot.Tap("HUD/ShopButton/Shop");
    bot.Step(120);
    expectClear("Shop/Coins/Coin", "Shop/Coins/Count");
}

#ifdef SWIRLKIT_MORE_TOYS_CONTENT_DIR
// A catalogue with one toy more for sale than the shipped one: the shop makes room for every box, each
// inside the window and clear of the others, its price readable, and the last one opens its note.
class GrownShop : public testing::TestWithParam<Window> {};

TEST_P(GrownShop, ShowsEveryBoxInsideTheWindow) {
    const Window w = GetParam();
    const int sold = e2e::ToysForSale(SWIRLKIT_MORE_TOYS_CONTENT_DIR);
    ASSERT_EQ(sold, e2e::ToysForSale(SWIRLKIT_CONTENT_BUILD_DIR) + 1);
    ShopView v(w, false, SWIRLKIT_MORE_TOYS_CONTENT_DIR);
    std::vector<engine::Rect> shown;
    for (int k = 0; k < sold; ++k) {
        const std::string path = "Shop/Boxes/Box" + std::to_string(k);
        engine::Rect r;
        ASSERT_TRUE(e2e::DrawnRect(v.game.host, v.game.host.Object(path), r)) << path << " draws nothing";
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= w.width + kSlack &&
                    r.y + r.height <= w.height + kSlack)
            << path << " at " << r.x << ", " << r.y << " (" << r.width << " x " << r.height
            << ") leaves the window";
        for (std::size_t j = 0; j < shown.size(); ++j)
            EXPECT_FALSE(e2e::Overlap(r, shown[j])) << path << " covers Box" << j;
        shown.push_back(r);
    }
    v.ExpectReadable("shelves");
    const std::string last = std::to_string(sold - 1);
    v.bot.Tap("Shop/Boxes/Box" + last);
    v.bot.Step(60);
    EXPECT_TRUE(v.game.host.Object("Shop/Notes/Note" + last).ActiveInHierarchy())
        << "the last box did not open";
    v.ExpectReadable("note");
    v.ExpectControlsInside("note");
}

INSTANTIATE_TEST_SUITE_P(Windows, GrownShop, testing::Values(Window{420, 640}, Window{1920, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });
#endif

// The reference portrait, the smallest phone, phones of 9:20 and 9:19.5, a square, landscape screens of
// 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Windows, ShopScreen,
                         testing::Values(Window{540, 960}, Window{360, 640}, Window{720, 1600},
                                         Window{1080, 2340}, Window{800, 800}, Window{1280, 720},
                                         Window{1920, 1080}, Window{2560, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return Name(i.param); });

}  // namespace
