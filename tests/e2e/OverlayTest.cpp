// Presses on what lies on top of the shipped workshop: every card, list, bar, banner and video takes the
// presses and drags that land on it, and nothing under it fires: the order, the painted toy, the notes,
// the view and the coins stay as they were. The zoom bar shows the zoom however it was set, and the
// reminder's banner sits clear of every control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/input/DesktopPointer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PointerPressSystem.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Notifications.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/camera/Zooming.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/WorkshopScreen.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestHost.h"
#include "tests/e2e/ShippedWorkshop.h"

namespace overlays {

using e2e::Window;
const std::string kHud = "HUD/";
const std::vector<std::string> kNotes = {"NoteA", "NoteB", "NoteC", "NoteFixed"};

// The shipped workshop in a window of a given size, with the advertising service in a given state.
struct Bench {
    explicit Bench(Window w = {540, 960}, engine::AdsMode ads = engine::AdsMode::Off)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, 100000) {
        e2e::ReadyForTheWorkshop(game, w.width, w.height, engine::RenderMode::Null);
        game.host.services().Get<engine::AdService>().SetMode(ads);
        e2e::OpenWorkshop(game);
    }
    engine::test::TestHost& host() { return game.host; }
    Settings& settings() { return host().Get<Settings>("Settings"); }
    bool Shows(const std::string& path) {
        const engine::GameObject* o = host().scene().FindPath(path);
        return o && o->ActiveInHierarchy();
    }
    engine::Rect Drawn(const std::string& path) {
        engine::Rect r;
        EXPECT_TRUE(e2e::DrawnRect(host(), host().Object(path), r)) << path << " draws nothing";
        return r;
    }
    // Takes NoteA's order and paints a short stroke down the middle of the toy.
    void TakeAndPaint() {
        bot.Tap(kHud + "Notes/NoteA/Take");
        bot.Step(30);
        const engine::Vec2 at =
            engine::ScriptedInput::ScreenPointOf(*host().scene().FindWithTag("Paintable"));
        host().Press(at);
        for (int i = 1; i <= 12; ++i) {
            host().Step();
            host().Move(at + engine::Vec2(0, 2.0f * static_cast<float>(i)));
        }
        host().Release();
        bot.Step(30);
    }
    // Presses at the middle of `r`, drags to its left and right ends (inside it) and lets go there.
    void PressAndDragAcross(const engine::Rect& r) {
        const engine::Vec2 mid = r.Center();
        const float reach = r.width * 0.5f - 3.0f;
        host().Press(mid);
        host().Step();
        for (float dx : {-reach * 0.5f, -reach, 0.0f, reach * 0.5f, reach}) {
            host().Move(mid + engine::Vec2(dx, 0));
            host().Step();
        }
        host().Release();
        bot.Step(20);
    }
    engine::test::GameHost game;
    e2e::PainterBot bot;
};

// What a press through an overlay would disturb.
struct World {
    const Order* order = nullptr;
    std::vector<engine::Color32> texels;  // of the toy on the bench
    std::map<std::string, std::pair<const engine::Sprite*, const engine::Sprite*>> notes;  // toy, customer
    engine::Quat pivot{1, 0, 0, 0};
    float pivotHeight = 0, fieldOfView = 0;
    int coins = 0;
    std::size_t toys = 0;
    bool operator==(const World&) const = default;
};

World Look(Bench& b) {
    World w;
    Settings& s = b.settings();
    w.order = s.GetCurrentOrder();
    if (engine::GameObject* toy = b.host().scene().FindWithTag("Paintable"))
        if (auto* r = toy->GetComponent<engine::Renderer>();
            r && r->material() && r->material()->MainTexture()) {
            const auto px = r->material()->MainTexture()->Pixels();
            w.texels.assign(px.begin(), px.end());
        }
    for (const std::string& n : kNotes) {
        const auto sprite = [&](const std::string& part) {
            return b.host().Get<engine::SpriteRenderer>(kHud + "Notes/" + n + "/" + part).sprite.get();
        };
        w.notes[n] = {sprite("Photo"), sprite("Client")};
    }
    const engine::Transform& pivot = b.host().Object("CameraPivot").transform();
    w.pivot = pivot.Rotation();
    w.pivotHeight = pivot.Position().y;
    w.fieldOfView = engine::Camera::Main(b.host().scene())->fieldOfView;
    w.coins = s.coins;
    w.toys = s.modelPosition->transform().ChildCount();
    return w;
}

std::string Differences(const World& a, const World& b) {
    std::ostringstream s;
    if (a.order != b.order) s << " the order changed;";
    if (a.texels != b.texels) s << " the paint changed;";
    if (a.notes != b.notes) s << " a note changed;";
    if (a.pivot != b.pivot) s << " the view turned;";
    if (a.pivotHeight != b.pivotHeight) s << " the view rose;";
    if (a.fieldOfView != b.fieldOfView) s << " the zoom changed;";
    if (a.coins != b.coins) s << " the coins changed;";
    if (a.toys != b.toys) s << " the bench changed;";
    return s.str();
}

bool Within(const engine::GameObject* o, const engine::GameObject& overlay) {
    return o && (o == &overlay || o->transform().IsChildOf(overlay.transform()));
}

// One overlay: how to bring it up (after an order was taken and painted), where it lies, what of the
// world it may change (its own job), and how to tell that it gets the presses.
struct Overlay {
    const char* name;
    std::function<void(Bench&)> open;
    std::function<engine::Rect(Bench&)> area;
    std::function<void(World&)> ownJob;  // blanks what the overlay is there to change
    std::function<void(Bench&)> before;  // checks before the press
    std::function<void(Bench&)> tookIt;  // checks after the press and the drag
};

void PrintTo(const Overlay& o, std::ostream* os) {
    *os << o.name;
}

void Nothing(World&) {}
void NoCheck(Bench&) {}

// 3D cards of the controls' camera: the press lands on the card itself (or on a control on it).
std::function<void(Bench&)> LandsOn(std::string path) {
    return [path](Bench& b) {
        const engine::Rect r = b.Drawn(path);
        for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            for (float fy : {0.15f, 0.5f, 0.85f}) {
                const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
                const engine::GameObject* met =
                    engine::PointerPressSystem::ObjectAt(b.host().services(), b.host().scene(), p);
                EXPECT_TRUE(Within(met, b.host().Object(path)))
                    << p.x << ", " << p.y << " lands on " << (met ? met->Path() : std::string("nothing"));
            }
    };
}

const engine::Vec2 kMiddle{0.5f, 0.5f};

std::vector<Overlay> Overlays() {
    return {
        {"OrderCard",
         [](Bench& b) {
             b.bot.Tap(kHud + "Buttons/Order");
             b.bot.Step(30);
         },
         [](Bench& b) { return b.Drawn(kHud + "Notepad/Paper/Sheet"); }, Nothing,
         LandsOn(kHud + "Notepad/Paper"),
         [](Bench& b) {
             EXPECT_TRUE(b.host().Get<engine::Animator>(kHud + "Notepad").GetBool("Show"))
                 << "the card closed";
         }},
        {"ResultCard",
         [](Bench& b) {
             b.bot.Tap(kHud + "Buttons/Done");
             b.bot.Step(240);
         },
         [](Bench& b) { return b.Drawn(kHud + "ResultStage/Result/Card"); }, Nothing,
         LandsOn(kHud + "ResultStage/Result"),
         // The card is put away by the tap, and only the card: nothing under it fired.
         [](Bench& b) { EXPECT_FALSE(b.Shows(kHud + "ResultStage/Result")); }},
        {"TutorialCard", [](Bench&) {},
         [](Bench& b) {
             for (int k = 0; k < 8; ++k)
                 if (b.Shows(kHud + "Tutorial/Step" + std::to_string(k)))
                     return b.Drawn(kHud + "Tutorial/Step" + std::to_string(k) + "/Card");
             ADD_FAILURE() << "no tutorial card shows";
             return engine::Rect{};
         },
         Nothing, NoCheck, NoCheck},
        {"ColourList",
         [](Bench& b) {
             b.host().Get<engine::Dropdown>("Canvas/Colours").Show();
             b.bot.Step(2);
         },
         [](Bench& b) {
             const auto rows = b.host().Get<engine::Dropdown>("Canvas/Colours").ItemRects();
             engine::Rect r = rows.front();
             for (const engine::Rect& row : rows)
                 r = {r.x, std::min(r.y, row.y), r.width, r.height + row.height};
             return r;
         },
         Nothing, NoCheck,
         [](Bench& b) { EXPECT_FALSE(b.host().Get<engine::Dropdown>("Canvas/Colours").IsShown()); }},
        {"ZoomBar", [](Bench&) {}, [](Bench& b) { return b.Drawn("Canvas/Zoom"); },
         [](World& w) { w.fieldOfView = 0; }, NoCheck, NoCheck},
        {"HeightBar", [](Bench&) {}, [](Bench& b) { return b.Drawn("Canvas/Height"); },
         [](World& w) { w.pivotHeight = 0; }, NoCheck, NoCheck},
        {"Banner",
         [](Bench& b) {
             auto& n = b.host().services().Get<engine::Notifications>();
             n.Send({"Swirlkit", "Your free toy is here!", "", "", b.host().services().clock.Now(),
                     "channel_id"});
             b.bot.Step(2);
             ASSERT_NE(n.Notice(), nullptr);
         },
         [](Bench& b) {
             const engine::CardBox box =
                 b.host().services().Get<engine::Notifications>().NoticePlace().banner;
             return engine::Rect{box.x, box.y, box.w, box.h};
         },
         Nothing, NoCheck,
         [](Bench& b) {
             EXPECT_EQ(b.host().services().Get<engine::Notifications>().Notice(), nullptr)
                 << "a tap dismisses it";
         }},
    };
}

class OverlayPress : public testing::TestWithParam<Overlay> {};

TEST_P(OverlayPress, TakesThePressAndTheDragAndNothingUnderItFires) {
    const Overlay& o = GetParam();
    Bench b;
    b.TakeAndPaint();
    ASSERT_NE(b.settings().GetCurrentOrder(), nullptr);
    o.open(b);
    const engine::Rect area = o.area(b);
    ASSERT_GT(area.width, 10.0f);
    World before = Look(b);
    ASSERT_FALSE(before.texels.empty());
    o.before(b);
    b.PressAndDragAcross(area);
    World after = Look(b);
    o.ownJob(before);
    o.ownJob(after);
    EXPECT_EQ(after, before) << Differences(before, after);
    o.tookIt(b);
}

INSTANTIATE_TEST_SUITE_P(Workshop, OverlayPress, testing::ValuesIn(Overlays()),
                         [](const testing::TestParamInfo<Overlay>& i) { return std::string(i.param.name); });

// The video takes every press of the screen while it plays: one over the toy paints nothing and turns
// nothing.
TEST(OverlayPress, AVideoTakesPressesAnywhere) {
    Bench b({540, 960}, engine::AdsMode::Ready);
    b.TakeAndPaint();
    auto& ads = b.host().services().Get<engine::AdService>();
    while (!ads.IsReady(ads.Catalogue().defaultPlacement)) b.bot.Step();
    ads.Show();
    b.bot.Step(2);
    ASSERT_NE(ads.Playing(), nullptr);
    const World before = Look(b);
    const engine::Vec2 toy = engine::ScriptedInput::ScreenPointOf(*b.host().scene().FindWithTag("Paintable"));
    b.PressAndDragAcross({toy.x - 100, toy.y - 20, 200, 40});
    b.PressAndDragAcross({20, 20, 500, 920});
    EXPECT_NE(ads.Playing(), nullptr);
    const World after = Look(b);
    EXPECT_EQ(after, before) << Differences(before, after);
}

// A drag that starts on the card's copy of the toy turns the copy, and only the copy.
TEST(OverlayPress, TheOrderCardsToyTurnsUnderADrag) {
    Bench b;
    b.TakeAndPaint();
    b.bot.Tap(kHud + "Buttons/Order");
    b.bot.Step(30);
    const std::string copy = kHud + "Notepad/Paper/PhotoStage/PhotoNote";
    const engine::Quat start = b.host().Object(copy).transform().Rotation();
    const World before = Look(b);
    const engine::Vec2 at = engine::ScriptedInput::ScreenPointOf(b.host().Object(copy));
    ASSERT_EQ(engine::PointerPressSystem::ObjectAt(b.host().services(), b.host().scene(), at),
              &b.host().Object(copy));
    b.PressAndDragAcross({at.x - 60, at.y - 5, 120, 10});
    EXPECT_GT(glm::angle(b.host().Object(copy).transform().Rotation() * glm::inverse(start)), 0.5f);
    const World after = Look(b);
    EXPECT_EQ(after, before) << Differences(before, after);
}

// The bar shows the zoom the wheel set, and a touch on its handle carries on from there.
TEST(ZoomBar, FollowsTheWheelAndATouchOnItsHandleKeepsTheView) {
    Bench b;
    auto& bar = b.host().Get<engine::Slider>("Canvas/Zoom");
    const engine::Camera& cam = *engine::Camera::Main(b.host().scene());
    const float start = cam.fieldOfView;
    EXPECT_NEAR(Zooming::FieldOfViewAt(bar.value), start, 0.01f) << "the bar shows the start view";
    engine::DesktopPointer mouse(b.host().services().input);
    for (int notch = 0; notch < 30; ++notch) {
        mouse.BeginFrame();
        mouse.Wheel(1.0f, {270, 480});
        b.host().Step();
    }
    mouse.BeginFrame();
    b.host().Step(2);
    const float zoomed = cam.fieldOfView;
    ASSERT_LT(zoomed, start - 5.0f) << "the wheel did not zoom";
    EXPECT_NEAR(Zooming::FieldOfViewAt(bar.value), zoomed, 0.01f);
    EXPECT_GT(bar.NormalizedValue(), 0.3f) << "the bar stayed at its end";
    engine::Rect handle;
    ASSERT_TRUE(e2e::DrawnRect(b.host(), b.host().Object("Canvas/Zoom/Handle"), handle));
    for (const engine::Vec2 at : {handle.Center(), handle.Center() + engine::Vec2(0, handle.height * 0.4f)}) {
        b.host().Press(at);
        b.host().Step();
        b.host().Release();
        b.host().Step(2);
        EXPECT_NEAR(cam.fieldOfView, zoomed, 0.01f) << "a touch on the handle snapped the view";
    }
}

// The reminder's banner at the window shapes players use, on the workbench and in the shop.
class BannerPlace : public testing::TestWithParam<Window> {};

std::vector<e2e::DrawnControl> ShopControls(engine::test::TestHost& host) {
    std::vector<e2e::DrawnControl> out;
    for (const char* path : {"Shop/Back", "Shop/Coins/Coin"}) {
        engine::Rect r;
        if (e2e::DrawnRect(host, host.Object(path), r)) out.push_back({path, r, &host.Object(path)});
    }
    // The count after the coin: one line of text, left-aligned at its place.
    const auto& count = *host.Object("Shop/Coins/Count").GetComponent<engine::TextMesh>();
    const float line = e2e::LinePixels(host, count);
    const engine::Vec3 p =
        engine::Camera::Main(host.scene())
            ->WorldToScreenPoint(count.transform().Position(), host.services().settings.ScreenSize());
    out.push_back({"Shop/Coins/Count", {p.x, p.y - line * 0.5f, line * 0.6f * 4, line}, &count.gameObject()});
    for (const engine::Transform* box : host.Object("Shop/Boxes").transform().Children()) {
        engine::Rect r;
        if (box->gameObject().ActiveInHierarchy() && e2e::DrawnRect(host, box->gameObject(), r))
            out.push_back({box->gameObject().Path(), r, &box->gameObject()});
    }
    return out;
}

TEST_P(BannerPlace, CoversNoControl) {
    Bench b(GetParam());
    auto& n = b.host().services().Get<engine::Notifications>();
    const auto bannerNow = [&] {
        n.Send({"Swirlkit", "Your free toy is here!", "", "", b.host().services().clock.Now(), "channel_id"});
        b.host().Step(2);
        EXPECT_NE(n.Notice(), nullptr);
        const engine::CardBox box = n.NoticePlace().banner;
        return engine::Rect{box.x, box.y, box.w, box.h};
    };
    const auto check = [&](const char* where, const std::vector<e2e::DrawnControl>& controls) {
        const engine::Rect banner = bannerNow();
        EXPECT_GE(banner.y, 0.0f);
        EXPECT_LE(banner.y + banner.height, static_cast<float>(GetParam().height));
        for (const auto& c : controls)
            EXPECT_FALSE(e2e::Overlap(banner, c.rect))
                << where << ": the banner at y " << banner.y << " covers " << c.path << " at " << c.rect.x
                << ", " << c.rect.y << " (" << c.rect.width << " x " << c.rect.height << ")";
    };
    check("workbench", e2e::DrawnControls(b.host()));
    b.bot.Tap(kHud + "Notes/NoteA/Take");
    b.bot.Step(30);
    check("with an order", e2e::DrawnControls(b.host()));
    b.bot.Tap("Workbench/ShopControl");
    b.bot.Step(120);
    check("shop", ShopControls(b.host()));
}

INSTANTIATE_TEST_SUITE_P(Windows, BannerPlace,
                         testing::Values(Window{420, 640}, Window{540, 960}, Window{1280, 720},
                                         Window{1920, 1080}),
                         [](const testing::TestParamInfo<Window>& i) { return e2e::Name(i.param); });

}  // namespace overlays
