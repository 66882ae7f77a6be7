// The toy shop as a player meets it: the shipped workshop, the real advertising service and the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AdService.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/VideoCardLayout.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/RotateAndDestroy.h"
#include "game/shop/LootBox.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kShopFrameBound = 20000;
// Each number is the toy's index in the save: the key is "Toy" plus the number, so the duck of
// Box0 is "Toy0" and the frog of Box1 is "Toy1".
constexpr int kDuck = 0, kFrog = 1;  // the first two boxes of the shop: Box0 and Box1
const std::string kBox0 = "Shop/Boxes/Box0", kNote0 = "Shop/Notes/Note0";
const std::string kBox1 = "Shop/Boxes/Box1", kNote1 = "Shop/Notes/Note1";

// One player's shop for one test. The constructor prepares the window-less renderer, the adverts,
// the save and the clock but loads no scene, so a test can still change the save before Open
// starts the workshop on it. The component accessors look things up again at each call, which
// matters because Open may be called twice and replaces the scene.
class Shop {
public:
    // The default 150 coins fall short of Box0's cost of 200, so a test that keeps the default can
    // gain that box by video but not by purchase.
    explicit Shop(int coins = 150, engine::AdsMode ads = engine::AdsMode::Ready)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, kShopFrameBound) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.host.services().Get<engine::AdService>().SetMode(ads);
        game.Plain().SaveObject("coins", coins);
        game.Plain().SaveObject("palleteCost", 50);
        // A fixed start at 10:00 makes the countdown texts and the reminder's hour exact: four
        // hours on is 14:00 of the same day.
        game.host.services().clock.UseSimulatedNow(engine::DateTime::FromCivil(2026, 12, 23, 10, 0));
    }
    // A fresh start of the workshop (as after quitting the game), then the walk up to the shop.
    void Open() {
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(2);
        bot.Tap("Workbench/ShopControl");
        bot.Step(90);
    }
    Settings& settings() { return game.host.Get<Settings>("Settings"); }
    LootBox& box(const std::string& path) { return game.host.Get<LootBox>(path); }
    engine::AdService& ads() { return game.host.services().Get<engine::AdService>(); }
    // An object that was destroyed and one that is merely hidden both give false.
    bool Shows(const std::string& path) {
        auto* o = game.host.scene().FindPath(path);
        return o && o->ActiveInHierarchy();
    }
    // Reads hidden objects too, as the video test does with the countdown of a closed note. The
    // object must carry a TextMesh.
    std::string Text(const std::string& path) {
        return game.host.Object(path).GetComponent<engine::TextMesh>()->Text();
    }
    // The extra 30 frames, half a second of play, let the tap take effect before the test looks.
    void Tap(const std::string& path) {
        bot.Tap(path);
        bot.Step(30);
    }
    // Lets the video on screen play to its end.
    void WatchToTheEnd() {
        // A fatal assertion leaves this helper but not the test that called it.
        ASSERT_NE(ads().Playing(), nullptr) << "no video shows";
        while (ads().Playing()) bot.Step();
        bot.Step(3);
    }
    // The close button is pressed at a point worked out from the window's size by the video card's
    // own layout, not found by a scene path. The loop first waits out the skip delay, and the
    // press is held for one frame before its release.
    void CloseVideoWhenItLets() {
        ASSERT_NE(ads().Playing(), nullptr) << "no video shows";
        while (!ads().Playing()->CanClose(ads().Catalogue().skipDelay)) bot.Step();
        const auto& s = game.host.services().settings;
        game.host.Press(engine::LayOutVideoCard(s.width, s.height).close.Centre());
        bot.Step();
        game.host.Release();
        bot.Step(3);
    }
    bool Owns(int toy) { return game.Plain().Exits("Toy" + std::to_string(toy)); }

    engine::test::GameHost game;
    e2e::PainterBot bot;
};

}  // namespace

// The boundary case: 200 coins against a cost of 200 leave 0, checked both in the live settings
// and in the save.
TEST(Shop, CoinsEqualToTheCostBuyTheBoxAndItOpensOnTheNextTap) {
    Shop s(200);
    s.Open();
    ASSERT_EQ(s.box(kBox0).cost, 200);
    s.Tap(kBox0);
    EXPECT_TRUE(s.box(kBox0).pressed);
    EXPECT_TRUE(s.Shows(kNote0));
    EXPECT_EQ(s.Text(kNote0 + "/Cost"), "200");
    s.Tap(kNote0 + "/Buy");
    EXPECT_EQ(s.settings().coins, 0);
    EXPECT_EQ(s.game.Plain().LoadObject<int>("coins"), 0);
    EXPECT_TRUE(s.Owns(kDuck));
    EXPECT_FALSE(s.Shows(kNote0));
    EXPECT_TRUE(s.Shows(kBox0 + "/Hand"));
    s.bot.Step(90);
    // The box has had 120 frames since the purchase, 30 in Tap and 90 here, to glide to its
    // opening spot.
    EXPECT_LT(glm::distance(s.game.host.Object(kBox0).transform().Position(), LootBox::kOpeningSpot), 0.1f);

    s.Tap(kBox0);
    EXPECT_EQ(s.game.host.scene().FindPath(kBox0), nullptr) << "the box is gone";
    auto* won = s.game.host.scene().FindObjectOfType<RotateAndDestroy>();
    ASSERT_NE(won, nullptr) << "no toy came out";
    EXPECT_NEAR(won->transform().LocalScale().x, 0.5f, 1e-6f);
    EXPECT_NEAR(won->transform().Position().y, LootBox::kToyOffset.y, 1e-4f);
    // Six seconds at 60 frames a second.
    s.bot.Step(6 * 60);
    EXPECT_EQ(s.game.host.scene().FindObjectOfType<RotateAndDestroy>(), nullptr) << "the toy did not vanish";
}

// One coin short of the cost of 200.
TEST(Shop, TooFewCoinsBuyNothingAndLeaveClosesTheNote) {
    Shop s(199);
    s.Open();
    // Taken before the tap, because the box leaves its place when pressed.
    const engine::Vec3 rest = s.game.host.Object(kBox0).transform().Position();
    s.Tap(kBox0);
    s.Tap(kNote0 + "/Buy");
    EXPECT_EQ(s.settings().coins, 199);
    EXPECT_FALSE(s.Owns(kDuck));
    EXPECT_TRUE(s.Shows(kNote0));
    s.Tap(kNote0 + "/Leave");
    EXPECT_FALSE(s.Shows(kNote0));
    EXPECT_FALSE(s.box(kBox0).pressed);
    s.bot.Step(90);
    EXPECT_LT(glm::distance(s.game.host.Object(kBox0).transform().Position(), rest), 0.1f);
    s.Tap(kBox0);  // and it comes forward again
    EXPECT_TRUE(s.Shows(kNote0));
}

TEST(Shop, ATapOnTheBoxWhileItsNoteShowsChangesNothing) {
    Shop s;
    s.Open();
    s.Tap(kBox0);
    s.box(kBox0).Release(false);  // the box's own tap; the dimmed backdrop keeps the pointer off it
    EXPECT_TRUE(s.box(kBox0).pressed);
    EXPECT_TRUE(s.Shows(kNote0));
    // The bot throws when the pointer can't reach its target, so the throw is the proof that the
    // note shields the other box.
    EXPECT_THROW(s.bot.Tap(kBox1), std::runtime_error) << "another box can be pressed behind the note";
}

TEST(Shop, AVideoOpensTheBoxFreeAndStartsTheFourHourWait) {
    Shop s(1000);
    s.Open();
    s.Tap(kBox0);
    ASSERT_TRUE(s.Shows(kNote0 + "/Video"));
    s.Tap(kNote0 + "/Video");
    s.WatchToTheEnd();
    EXPECT_EQ(s.ads().Shown().back().result, engine::ShowResult::Finished);
    EXPECT_TRUE(s.Owns(kDuck));
    EXPECT_EQ(s.settings().coins, 1000);
    EXPECT_FALSE(s.Shows(kNote0));
    EXPECT_TRUE(s.Shows(kBox0 + "/Hand"));
    // Written in the frame of the grant, when the game's clock has not moved on yet: the whole wait.
    EXPECT_EQ(s.Text(kNote0 + "/Countdown"), "4 h 0 min left");
    const auto& reminders = s.game.host.services().Get<engine::Notifications>().Scheduled();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].fireTime.ToIso().substr(0, 13), "2026-12-23T14");
    // Buying it again with coins changes nothing.
    s.box(kBox0).BuyCurrentToy();
    EXPECT_EQ(s.settings().coins, 1000);

    // Another box's video button waits: its countdown stands where the button was.
    s.Tap(kBox1);
    EXPECT_FALSE(s.game.host.Object(kNote1 + "/Video").GetComponent<engine::Renderer>()->Enabled());
    EXPECT_EQ(s.Text(kNote1 + "/Countdown"), "3 h 59 min left");
    EXPECT_THROW(s.bot.Tap(kNote1 + "/Video"), std::runtime_error) << "the waiting button can be pressed";

    // Past the due time, with the note open, the countdown runs on below zero; only a new visit offers
    // the button again.
    s.game.host.services().clock.AdvanceHours(4.0);
    s.bot.Step(61 * 60);
    EXPECT_EQ(s.Text(kNote1 + "/Countdown"), "0 h -1 min left");
    s.game.host.services().clock.AdvanceHours(1.0);
    s.bot.Step(60 * 60);
    EXPECT_EQ(s.Text(kNote1 + "/Countdown"), "-1 h -2 min left");
    EXPECT_FALSE(s.game.host.Object(kNote1 + "/Video").GetComponent<engine::Renderer>()->Enabled());
    s.Open();
    s.Tap(kBox1);
    EXPECT_TRUE(s.game.host.Object(kNote1 + "/Video").GetComponent<engine::Renderer>()->Enabled());
    EXPECT_FALSE(s.Owns(kFrog));
}

// Each case has its own scope, so the first shop and its save are gone before the second is built.
TEST(Shop, ASkippedOrFailedVideoStillOpensTheBox) {
    {
        Shop s;
        s.Open();
        s.Tap(kBox0);
        s.Tap(kNote0 + "/Video");
        s.CloseVideoWhenItLets();
        EXPECT_EQ(s.ads().Shown().back().result, engine::ShowResult::Skipped);
        EXPECT_TRUE(s.Owns(kDuck));
    }
    {
        Shop s;
        s.Open();
        s.Tap(kBox0);
        s.ads().SetMode(engine::AdsMode::Unready);  // the video went away while the note was open
        s.Tap(kNote0 + "/Video");
        // The failure is recorded at once, with no video to wait for, and the box is granted all
        // the same.
        EXPECT_EQ(s.ads().Shown().back().result, engine::ShowResult::Failed);
        EXPECT_TRUE(s.Owns(kDuck));
    }
}

// With no video ready the button's whole object is inactive, whereas during the four-hour wait
// just its renderer is off.
TEST(Shop, WithoutAReadyVideoTheButtonIsHiddenAndCoinsStillBuy) {
    Shop s(500, engine::AdsMode::Unready);
    s.Open();
    s.Tap(kBox0);
    EXPECT_FALSE(s.Shows(kNote0 + "/Video"));
    EXPECT_FALSE(s.game.host.Object(kNote0 + "/Countdown").GetComponent<engine::TextMesh>()->Enabled());
    s.Tap(kNote0 + "/Buy");
    EXPECT_TRUE(s.Owns(kDuck));
}

TEST(Shop, ADamagedFreeBoxDateCountsAsDueNow) {
    Shop s;
    std::filesystem::create_directories(s.game.dataDir);
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads the save. The folder must exist first, or the stream would fail silently.
    std::ofstream(s.game.dataDir / "nextBoxDate.dat") << "not a date";
    s.Open();
    s.Tap(kBox0);
    EXPECT_TRUE(s.Shows(kNote0 + "/Video"));
    EXPECT_TRUE(s.game.host.Object(kNote0 + "/Video").GetComponent<engine::Renderer>()->Enabled());
}

TEST(Shop, ABoxWhoseToyIsOwnedIsNotShown) {
    Shop s;
    s.game.Plain().SaveObject("Toy" + std::to_string(kFrog), false);  // presence counts, not the value
    s.Open();
    EXPECT_FALSE(s.Shows(kBox1));
    EXPECT_TRUE(s.Shows(kBox0));
}

TEST(Shop, TheWayBackLeavesTheCameraWhereItWasAndTheWorkbenchWorks) {
    Shop s;
    // Open's steps are written out here because the camera's home must be noted after the load and
    // before the walk.
    s.game.host.services().scenes.LoadNow("Workshop");
    s.bot.Step(2);
    auto& cam = s.game.host.Object("CameraPivot/Main Camera");
    const engine::Vec3 home = cam.transform().LocalPosition();
    s.bot.Tap("Workbench/ShopControl");
    s.bot.Step(90);
    EXPECT_FALSE(s.Shows("HUD"));
    EXPECT_GT(cam.transform().Position().y, 3.0f);
    s.Tap("Shop/Back");
    s.bot.Step(90);
    EXPECT_TRUE(s.Shows("HUD"));
    EXPECT_LT(glm::distance(cam.transform().LocalPosition(), home), 1e-4f);
    // Taking an order shows that the workbench accepts presses again, beyond the HUD being
    // visible.
    s.Tap("HUD/Notes/NoteA/Take");
    EXPECT_NE(s.settings().GetCurrentOrder(), nullptr);
}
